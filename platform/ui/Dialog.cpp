#include "platform/ui/Dialog.h"

#include <exception>
#include <string>

#include "platform/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBoxes.h"

namespace platform::ui {

Dialog::Dialog(int templateId, const HandlerTableBase* handlers) : templateId_(templateId), handlers_(handlers) {}

Dialog::~Dialog() = default;

DialogResult Dialog::DoModal(WindowHandle owner) {
  return CurrentWindowSystem().RunModalDialog(templateId_, owner, *this);
}

Window Dialog::Control(int id) const { return Window(CurrentWindowSystem().DialogItem(Handle(), id)); }

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void Dialog::EndDialog(DialogResult result) { CurrentWindowSystem().EndDialog(Handle(), result); }

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(CommandId::Ok);
}

void Dialog::OnCancel() { EndDialog(CommandId::Cancel); }

void Dialog::OnTimer(TimerId) {}

void Dialog::OnTrayEvent(TrayEvent) {}

void Dialog::OnNotificationAreaCreated() {}

void Dialog::OnSessionEnd() {}

void Dialog::OnDestroy() {}

// The program's code throws nothing; what reaches here is a platform
// failure (out of memory, a system object that cannot be made). The
// framework reports it and the dialog stays usable.
template <typename Handler>
void Dialog::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    ShowError(Handle(), Utf8ToWide(failure.what()), ApplicationName());
  } catch (...) {
    ShowError(Handle(), u"An unexpected error occurred.", ApplicationName());
  }
}

bool Dialog::HandleInit(WindowHandle dialog) {
  handle_.store(dialog);
  // A failed initialisation leaves the focus where the platform puts it.
  bool setFocus = false;
  Guarded([&] { setFocus = OnInitDialog(); });
  return setFocus;
}

void Dialog::HandleCommand(int controlId, CommandEvent event) {
  if (event != CommandEvent::Clicked) return;
  Guarded([&] {
    if (handlers_ && handlers_->Dispatch(*this, HandlerKind::Command, controlId)) return;
    if (controlId == CommandId::Ok) OnOK();
    if (controlId == CommandId::Cancel) OnCancel();
  });
}

void Dialog::HandleNotice(NoticeId notice) {
  if (!handlers_) return;
  Guarded([&] { handlers_->Dispatch(*this, HandlerKind::Notice, notice); });
}

void Dialog::HandleTimer(TimerId timer) {
  Guarded([&] { OnTimer(timer); });
}

// The window owns one icon; which one is not the dialog's concern.
void Dialog::HandleTrayEvent(std::uint32_t, TrayEvent event) {
  Guarded([&] { OnTrayEvent(event); });
}

void Dialog::HandleNotificationAreaCreated() {
  Guarded([&] { OnNotificationAreaCreated(); });
}

void Dialog::HandleSessionEnd() {
  Guarded([&] { OnSessionEnd(); });
}

void Dialog::HandleCall(const std::function<void()>& call) { Guarded(call); }

void Dialog::HandleDestroy() {
  Guarded([&] { OnDestroy(); });
}

void Dialog::HandleDestroyed() { handle_.store(WindowHandle::None); }

}  // namespace platform::ui
