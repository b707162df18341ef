#pragma once
// Entry of a console program. The platform owns the real entry point, takes
// the command line apart by its own usual rules and calls ConsoleMain, which
// the program defines, with the arguments after the program's name.
#include <string>
#include <vector>

int ConsoleMain(const std::vector<std::u16string>& arguments);
