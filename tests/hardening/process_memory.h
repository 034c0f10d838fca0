// How much memory this process holds, for tests that must not grow.
#pragma once

#include <cstddef>

// Pages resident in RAM, in bytes; 0 where the system does not say.
size_t ResidentBytes();

// Bytes handed out by the heap and not yet freed, whoever asked for them.
size_t HeapBytesInUse();
