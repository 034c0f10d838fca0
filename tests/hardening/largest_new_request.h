// Records the largest single request made to the global operator new, so a
// test can prove a call never sized a block from untrusted input.
#pragma once

#include <cstddef>

void ResetLargestNewRequest();
size_t LargestNewRequest();
