#pragma once
// Data exchange between a dialog's controls and its members, in both
// directions: DoDataExchange lists the bindings once, UpdateData(false)
// loads the members into the controls, UpdateData(true) saves the
// controls into the members. A failed check stops the exchange: later
// bindings are left alone and UpdateData gives false.
#include <string>

#include "platform/ui/Window.h"

namespace platform::ui {

class Dialog;

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), saving_(saveAndValidate) {}

  bool Failed() const { return failed_; }

  // An edit control's text, at most `maxChars` characters. Loading sets
  // the text and limits what the user may type; saving takes the text, and
  // a longer one brings the warning "Enter no more than N characters.",
  // puts the focus on the control and fails the exchange.
  void Text(int id, std::u16string& value, int maxChars);
  // Binds a control wrapper (ComboBox, ListBox, EditControl, Window) to
  // the dialog's control `id`.
  void Control(int id, Window& control);
  // A list box's selection as the selected item's text (empty: none).
  // Loading selects the first item that begins with `value`, ignoring case.
  void ListSelection(int id, std::u16string& value);
  // A check box: 1 ticked, 0 not.
  void Check(int id, int& value);

 private:
  Window ControlOf(int id) const;

  Dialog& dialog_;
  const bool saving_;
  bool failed_ = false;
};

}  // namespace platform::ui
