#include "bench/PeakMemory.h"

#include <sys/resource.h>

namespace orvex {

std::size_t PeakMemoryBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  // Linux counts it in KiB.
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace orvex
