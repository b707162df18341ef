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
#include "platform/ui/Types.h"
#include "platform/ui/model/WindowState.h"

namespace platform::headless {

namespace model = ui::model;

struct WindowRecord {
  model::WindowState state;
  std::thread::id thread;
  std::vector<ui::WindowHandle> children;
  ui::DialogHost* host = nullptr;
  int templateId = 0;
  bool running = false;
  bool ended = false;
  ui::DialogResult endResult = 0;
  // The font the dialog was created with; deleted with the dialog.
  ui::FontHandle ownFont = ui::FontHandle::None;
};

class WindowTable {
 public:
  WindowRecord* Find(ui::WindowHandle handle);
  const WindowRecord* Find(ui::WindowHandle handle) const;
  // Adds window `handle`, made by the calling thread, as the last child of
  // its parent.
  WindowRecord& Add(ui::WindowHandle handle, model::WindowState state, ui::DialogHost* host);
  void Erase(ui::WindowHandle handle);

  // The state of `window` when it is a control of `kind`, else nullptr.
  model::WindowState* ControlOf(ui::WindowHandle window, model::WindowKind kind);
  // The state of `list` when it is a list of `kind`, else nullptr.
  model::WindowState* ListOf(ui::WindowHandle list, ui::ListKind kind);
  // The host of a dialog; nullptr for anything else.
  ui::DialogHost* HostOf(ui::WindowHandle window) const;
  // Where the client area of `window` begins on the screen.
  ui::Point ClientOrigin(const WindowRecord& window) const;

  // The dialogs without a parent, by handle.
  std::vector<ui::WindowHandle> TopLevelDialogs() const;
  // The first dialog, by handle, of `templateId` whose modal loop runs and
  // has not been ended; None when there is none.
  ui::WindowHandle RunningDialog(int templateId) const;

 private:
  std::map<ui::WindowHandle, std::unique_ptr<WindowRecord>> windows_;
};

}  // namespace platform::headless
