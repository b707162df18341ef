#include "text/ProgramDialog.h"

#include "platform/ui/WindowSystem.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// The dialogs keep the pixel layout their templates have at this setting,
// whatever the display's.
constexpr double kLayoutDotsPerInch = 96.0;

}  // namespace

ProgramDialog::ProgramDialog(int templateId, const platform::ui::HandlerTableBase* handlers, StringId caption,
                             std::span<const DialogText> texts)
    : Dialog(templateId, handlers), caption_(caption), texts_(texts) {}

bool ProgramDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  fontScaler_.Attach(platform::ui::CurrentWindowSystem().ProgramResources(), Handle(), TemplateId(),
                     kLayoutDotsPerInch);
  // With caption id 0 the window keeps the title it already has.
  if (caption_ != 0) Self().SetText(LoadText(caption_));
  for (const auto& [control, text] : texts_) Control(control).SetText(LoadText(text));
  return true;
}

void ProgramDialog::ShowIcons(int resourceId) const {
  Self().SetIcons(platform::ui::CurrentWindowSystem().LoadIconResource(resourceId));
}

}  // namespace orvex
