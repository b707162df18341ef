#include "platform/GuiMain.h"

#include <windows.h>

#include "platform/ArgumentText.h"

// The runtime's own argument text skips the same program name; reading it
// through ArgumentText keeps one rule for every program of the build.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return GuiMain(platform::ArgumentText(0, nullptr)); }
