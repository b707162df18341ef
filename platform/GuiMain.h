#pragma once
// Entry of a GUI program (Windows). The platform owns the real entry point
// and calls GuiMain, which the program defines, with the command line after
// the program's name taken whole (ArgumentText.h); its result is the exit
// code.
#include <string>

int GuiMain(const std::u16string& argumentText);
