#pragma once
// The windows of the in-memory window system by handle: each one's state,
// the thread that made it (whose queue its events go to), its children in
// order, and for a dialog its host and where its modal loop stands. Plain
// data: the window system's lock guards it, and every member expects it
// held.
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ui/DialogHost.h"
#include "platform/ui/headless/WindowState.h"
#include "platform/ui/WindowSystem.h"

namespace platform::headless {

struct WindowRecord {
  WindowState state;
  std::thread::id thread;
  std::vector<WindowHandle> children;
  ui::DialogHost* host = nullptr;
  int templateId = 0;
  bool hasMenu = false;
  bool running = false;
  bool ended = false;
  ui::DialogResult endResult = 0;
  // The font the dialog was created with; deleted with the dialog.
  FontHandle ownFont = FontHandle::None;
};

class WindowTable {
 public:
  WindowRecord* Find(WindowHandle handle);
  const WindowRecord* Find(WindowHandle handle) const;
  // Adds window `handle`, made by the calling thread, as the last child of
  // its parent.
  WindowRecord& Add(WindowHandle handle, WindowState state, ui::DialogHost* host);
  void Erase(WindowHandle handle);

  // The state of `window` when it is a control of `kind`, else nullptr.
  WindowState* ControlOf(WindowHandle window, WindowKind kind);
  // The state of `list` when it is a list of `kind`, else nullptr.
  WindowState* ListOf(WindowHandle list, ui::ListKind kind);
  // The host of a dialog; nullptr for anything else.
  ui::DialogHost* HostOf(WindowHandle window) const;
  // Where the client area of `window` begins on the screen.
  ui::Point ClientOrigin(const WindowRecord& window) const;

  // The dialogs without a parent, by handle.
  std::vector<WindowHandle> TopLevelDialogs() const;
  // The first dialog, by handle, of `templateId` whose modal loop runs and
  // has not been ended; None when there is none.
  WindowHandle RunningDialog(int templateId) const;

 private:
  std::map<WindowHandle, std::unique_ptr<WindowRecord>> windows_;
};

}  // namespace platform::headless
