#pragma once
// The table that binds a dialog's commands and notices to its member
// functions, written once per dialog class:
//
//   const ui::HandlerTable<MyDialog> MyDialog::kHandlers = {
//       ui::OnCommand(ui::CommandId::Ok, &MyDialog::OnConnect),
//       ui::OnNotice(kShowRunning, &MyDialog::OnShowRunning),
//   };
//
// and handed to the Dialog constructor. A command handler runs when its
// control is clicked (a button, a menu item, the Enter and Esc keys).
#include <initializer_list>
#include <vector>

#include "platform/ui/DialogHost.h"
#include "platform/ui/Types.h"

namespace platform::ui {

class Dialog;

// What a handler is bound to: a clicked control, or a notice.
enum class HandlerKind { Command, Notice };

class HandlerTableBase {
 public:
  // Runs the handler bound to (`kind`, `id`), if any; false when none is.
  virtual bool Dispatch(Dialog& dialog, HandlerKind kind, int id) const = 0;

 protected:
  ~HandlerTableBase() = default;
};

template <typename D>
struct HandlerEntry {
  HandlerKind kind;
  int id;
  void (D::*handler)();
};

template <typename D>
HandlerEntry<D> OnCommand(int controlId, void (D::*handler)()) {
  return {HandlerKind::Command, controlId, handler};
}

template <typename D>
HandlerEntry<D> OnNotice(NoticeId notice, void (D::*handler)()) {
  return {HandlerKind::Notice, notice, handler};
}

template <typename D>
class HandlerTable final : public HandlerTableBase {
 public:
  HandlerTable(std::initializer_list<HandlerEntry<D>> entries) : entries_(entries) {}

  bool Dispatch(Dialog& dialog, HandlerKind kind, int id) const override {
    for (const auto& entry : entries_) {
      if (entry.kind != kind || entry.id != id) continue;
      (static_cast<D&>(dialog).*entry.handler)();
      return true;
    }
    return false;
  }

 private:
  std::vector<HandlerEntry<D>> entries_;
};

}  // namespace platform::ui
