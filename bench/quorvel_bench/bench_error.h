// Failures reported as one line on stderr: usage errors end with status 2,
// everything else with status 1.
#pragma once

#include <stdexcept>

struct BenchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct UsageError : BenchError {
  using BenchError::BenchError;
};
