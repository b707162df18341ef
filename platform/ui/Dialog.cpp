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

MessageResult Dialog::DoModal(WindowHandle owner) {
  return CurrentWindowSystem().RunModalDialog(templateId_, owner, *this);
}

Window Dialog::Control(int id) const { return Window(CurrentWindowSystem().DialogItem(Handle(), id)); }

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

void Dialog::EndDialog(MessageResult result) { CurrentWindowSystem().EndDialog(Handle(), result); }

void Dialog::DoDataExchange(DataExchange&) {}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void Dialog::OnOK() {
  if (UpdateData(true)) EndDialog(CommandId::Ok);
}

void Dialog::OnCancel() { EndDialog(CommandId::Cancel); }

void Dialog::OnDestroy() {}

bool Dialog::HandleDialogMessage(WindowHandle dialog, MessageId message, WParam wParam, LParam lParam,
                                 MessageResult& result) {
  if (message == Msg::InitDialog) handle_.store(dialog);
  bool handled = false;
  // The program's code throws nothing; what reaches here is a platform
  // failure (out of memory, a system object that cannot be made). The
  // framework reports it and the dialog stays usable.
  try {
    handled = Route(message, wParam, lParam, result);
  } catch (const std::exception& failure) {
    ShowError(dialog, Utf8ToWide(failure.what()), ApplicationName());
    result = 0;
    handled = true;
  } catch (...) {
    ShowError(dialog, u"An unexpected error occurred.", ApplicationName());
    result = 0;
    handled = true;
  }
  if (message == Msg::NcDestroy) handle_.store(WindowHandle::None);
  return handled;
}

bool Dialog::Route(MessageId message, WParam wParam, LParam lParam, MessageResult& result) {
  if (message == Msg::InitDialog) {
    result = OnInitDialog() ? 1 : 0;
    return true;
  }
  if (message == Msg::Destroy) {
    OnDestroy();
    return false;
  }
  if (handlers_ && handlers_->Dispatch(*this, message, wParam, lParam, result)) return true;
  if (message == Msg::Command && (wParam >> 16) == Notify::ButtonClicked) {
    switch (static_cast<int>(wParam & 0xFFFF)) {
      case CommandId::Ok:
        OnOK();
        result = 0;
        return true;
      case CommandId::Cancel:
        OnCancel();
        result = 0;
        return true;
    }
  }
  return false;
}

}  // namespace platform::ui
