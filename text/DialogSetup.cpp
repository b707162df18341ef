#include "text/DialogSetup.h"

#include "platform/ui/WindowSystem.h"
#include "text/Texts.h"

namespace {

// The dialogs keep the pixel layout their templates have at this setting,
// whatever the display's.
constexpr double kLayoutDotsPerInch = 96.0;

}  // namespace

void AttachFontScaler(DialogFontScaler& scaler, const platform::ui::Dialog& dialog) {
  scaler.Attach(platform::ui::CurrentWindowSystem().ProgramResources(), dialog.Handle(), dialog.TemplateId(),
                kLayoutDotsPerInch);
}

void SetDialogTexts(const platform::ui::Dialog& dialog, StringId caption, std::span<const DialogText> texts) {
  if (caption != 0) dialog.Self().SetText(LoadText(caption));
  for (const auto& [control, text] : texts) dialog.Control(control).SetText(LoadText(text));
}
