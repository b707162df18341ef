#pragma once
#include <string>

namespace platform {

// The program's command line after its own name, taken whole: no
// splitting, no removal of quotes, trailing blanks kept. Windows reads its
// own wide command line (`argc` and `argv` are ignored) and skips the
// program's name and the blanks after it, as the system does for a GUI
// program's entry. Linux has no command line as one text: the arguments
// after the program's name, joined by one blank.
std::u16string ArgumentText(int argc, char** argv);

}  // namespace platform
