#pragma once
// Runs one test body on every window system the build has: the in-memory
// one everywhere, and on the Windows build also the real one, so a test
// shows that both behave alike.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/WindowInspection.h"
#include "platform/ui/WindowSystem.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ObservedWindowSystem.h"

struct WindowSystemCase : NamedCase {
  // The platform's real window system and what tests read back from it, or
  // nullptr for a fresh in-memory one.
  platform::ui::WindowSystem& (*native)();
  platform::ui::WindowInspection& (*nativeInspection)();
};

std::vector<WindowSystemCase> WindowSystemCases();

// Installs the window system of a case for as long as it lives.
class CaseWindowSystem {
 public:
  explicit CaseWindowSystem(const WindowSystemCase& windowSystem);

  platform::ui::WindowSystem& System() { return observed_; }
  // What a test reads back from the case's window system.
  platform::ui::WindowInspection& Inspection() const { return inspection_; }
  // The in-memory window system, or nullptr for the real one.
  platform::headless::HeadlessWindowSystem* Headless() { return headless_.get(); }
  // The user presses a control of a dialog that runs on this system: see
  // ObservedWindowSystem::SendCommand.
  bool SendCommand(platform::ui::WindowHandle dialog, int controlId, platform::ui::CommandEvent event) {
    return observed_.SendCommand(dialog, controlId, event);
  }

 private:
  // Observes nothing: the layer is there for SendCommand.
  class NoObserver final : public WindowSystemObserver {};

  std::unique_ptr<platform::headless::HeadlessWindowSystem> headless_;
  platform::ui::WindowInspection& inspection_;
  NoObserver noObserver_;
  ObservedWindowSystem observed_;
  platform::ui::UseWindowSystem use_;
};

// Opens dialog `templateId` through the framework, runs `body` at the end
// of its initialisation (on the dialog's thread, with the window and its
// controls in place) and ends it. Gives DoModal's result.
platform::ui::DialogResult RunInDialog(int templateId, const std::function<void(platform::ui::Dialog&)>& body);
