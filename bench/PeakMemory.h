#pragma once
// The most memory this process has held so far (its peak resident set on
// Linux, its peak working set on Windows), in bytes.
#include <cstddef>

namespace orvex {

std::size_t PeakMemoryBytes();

}  // namespace orvex
