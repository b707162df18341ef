// OrvexGUI: the application object, built before start-up, runs the
// program on the platform's real window system.
#include "app/COrvexGUIApp.h"
#include "platform/GuiMain.h"
#include "platform/ui/NativeWindowSystem.h"

namespace {

orvex::COrvexGUIApp theApp;

}  // namespace

int GuiMain(const std::u16string& argumentText) {
  const platform::ui::UseWindowSystem windows(platform::ui::NativeWindowSystem());
  return theApp.Run(argumentText);
}
