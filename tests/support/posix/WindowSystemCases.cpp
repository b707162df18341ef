#include "tests/support/WindowSystemCases.h"

std::vector<WindowSystemCase> WindowSystemCases() { return {{{"Headless"}, nullptr, nullptr}}; }
