/*
 * Makes the headless window system the only one benchmarks get here.
 */
#include "bench/BenchWindowSystems.h"

std::vector<BenchWindowSystem> BenchWindowSystems() { return {HeadlessBenchWindowSystem()}; }
