#pragma once
// The set-up every dialog of the program shares: first thing in its
// initialisation it is re-fonted and laid out again from its own template
// at 96 dots per inch, and its caption and labels come from the string
// table (so a language file can change them).
#include <span>

#include "platform/ui/Dialog.h"
#include "text/DialogFontScaler.h"
#include "text/StringIds.h"

// A control of a dialog and the text it shows.
struct DialogText {
  int control;
  StringId text;
};

// Attaches `scaler` to the dialog's window with the dialog's own template
// from the program's resources.
void AttachFontScaler(DialogFontScaler& scaler, const platform::ui::Dialog& dialog);

// Gives each control its text; `caption`, when not 0, names the dialog's
// title.
void SetDialogTexts(const platform::ui::Dialog& dialog, StringId caption, std::span<const DialogText> texts);
