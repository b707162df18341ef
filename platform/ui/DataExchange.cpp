/*
 * Moves values between a dialog's controls and its members, one binding per call, in the direction
 * fixed when the exchange was built. A text that is too long sets a shared flag, and each binding
 * tests it first, so the user gets one warning and the focus stays on the control at fault.
 */
#include "platform/ui/DataExchange.h"

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxes.h"

namespace platform::ui {

namespace {

std::u16string MaxCharsWarning(int maxChars) {
  const std::string digits = std::to_string(maxChars);
  return u"Enter no more than " + std::u16string(digits.begin(), digits.end()) + u" characters.";
}

}  // namespace

Window DataExchange::ControlOf(int id) const { return dialog_.Control(id); }

void DataExchange::Text(int id, std::u16string& value, int maxChars) {
  if (failed_) return;
  const EditControl edit(ControlOf(id));
  if (!saving_) {
    edit.SetText(value);
    edit.LimitText(maxChars);
    return;
  }
  // The member is overwritten before the check, so it keeps a refused text: with maxChars 5,
  // "abcdef" is stored and then fails, while "abcde" passes.
  value = edit.Text();
  if (value.size() <= static_cast<std::size_t>(maxChars)) return;
  ShowWarning(dialog_.Handle(), MaxCharsWarning(maxChars), ApplicationName());
  edit.Focus();
  edit.SelectAll();
  failed_ = true;
}

void DataExchange::Control(int id, Window& control) {
  if (failed_) return;
  // Done in both directions, so the wrapper is bound again on every exchange.
  control = ControlOf(id);
}

void DataExchange::ListSelection(int id, std::u16string& value) {
  if (failed_) return;
  const ListBox list(ControlOf(id));
  if (saving_) {
    const int selected = list.Selected();
    // A negative index means no selection and is never passed to ItemText.
    value = selected < 0 ? std::u16string() : list.ItemText(selected);
  } else {
    list.SelectPrefix(value);
  }
}

void DataExchange::Check(int id, int& value) {
  if (failed_) return;
  const WindowHandle box = ControlOf(id).Handle();
  if (saving_) {
    value = CurrentWindowSystem().IsChecked(box) ? 1 : 0;
  } else {
    CurrentWindowSystem().SetChecked(box, value != 0);
  }
}

}  // namespace platform::ui
