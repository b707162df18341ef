#include "bench/BenchWindowSystems.h"

namespace orvex {

std::vector<BenchWindowSystem> BenchWindowSystems() { return {HeadlessBenchWindowSystem()}; }

}  // namespace orvex
