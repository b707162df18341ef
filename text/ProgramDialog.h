#pragma once
// The base of every dialog of the program. First thing in its
// initialisation a dialog is re-fonted and laid out again from its own
// template at 96 dots per inch (its font lives as long as the dialog
// object, so the controls keep it to their end), and its caption and
// labels come from the string table, so that a language file can change
// them. Derived dialogs call OnInitDialog first in theirs.
#include <span>

#include "platform/ui/Dialog.h"
#include "text/DialogFontScaler.h"
#include "text/StringIds.h"

namespace orvex {

// A control of a dialog and the text it shows.
struct DialogText {
  int control;
  StringId text;
};

class ProgramDialog : public platform::ui::Dialog {
 protected:
  // `caption`, when not 0, names the dialog's title; `texts` must outlive
  // the dialog (a constant table).
  ProgramDialog(int templateId, const platform::ui::HandlerTableBase* handlers, StringId caption,
                std::span<const DialogText> texts);

  // Loads the data exchange into the controls, re-fonts and lays out the
  // dialog, and gives the caption and the controls their texts.
  bool OnInitDialog() override;

  // The window's big and small icon from icon resource `resourceId`.
  void ShowIcons(int resourceId) const;

 private:
  const StringId caption_;
  const std::span<const DialogText> texts_;
  DialogFontScaler fontScaler_;
};

}  // namespace orvex
