#pragma once
// The table that binds a dialog's commands and private messages to its
// member functions, written once per dialog class:
//
//   const ui::HandlerTable<MyDialog> MyDialog::kHandlers = {
//       ui::OnCommand(ui::CommandId::Ok, &MyDialog::OnConnect),
//       ui::OnMessage(WM_RUNNER_LINE, &MyDialog::OnRunnerLine),
//   };
//
// and handed to the Dialog constructor. A command handler runs for a
// button click, a menu item or the Enter and Esc keys (notification code 0).
#include <initializer_list>
#include <vector>

#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"

namespace platform::ui {

class Dialog;

class HandlerTableBase {
 public:
  // Runs the handler bound to the message, if any; false when none is.
  virtual bool Dispatch(Dialog& dialog, MessageId message, WParam wParam, LParam lParam,
                        MessageResult& result) const = 0;

 protected:
  ~HandlerTableBase() = default;
};

template <typename D>
struct HandlerEntry {
  using CommandHandler = void (D::*)();
  using MessageHandler = MessageResult (D::*)(WParam, LParam);
  bool isCommand;
  std::uint32_t id;
  CommandHandler command;
  MessageHandler message;
};

template <typename D>
HandlerEntry<D> OnCommand(int id, void (D::*handler)()) {
  return {true, static_cast<std::uint32_t>(static_cast<std::uint16_t>(id)), handler, nullptr};
}

template <typename D>
HandlerEntry<D> OnMessage(MessageId message, MessageResult (D::*handler)(WParam, LParam)) {
  return {false, message, nullptr, handler};
}

template <typename D>
class HandlerTable final : public HandlerTableBase {
 public:
  HandlerTable(std::initializer_list<HandlerEntry<D>> entries) : entries_(entries) {}

  bool Dispatch(Dialog& dialog, MessageId message, WParam wParam, LParam lParam,
                MessageResult& result) const override {
    auto& self = static_cast<D&>(dialog);
    const bool isCommand = message == Msg::Command && (wParam >> 16) == 0;
    for (const auto& entry : entries_) {
      if (entry.isCommand && isCommand && entry.id == (wParam & 0xFFFF)) {
        (self.*entry.command)();
        result = 0;
        return true;
      }
      if (!entry.isCommand && entry.id == message) {
        result = (self.*entry.message)(wParam, lParam);
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<HandlerEntry<D>> entries_;
};

}  // namespace platform::ui
