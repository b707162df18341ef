#pragma once
// Re-fonts a dialog and lays it out again from its template, so that every
// dialog keeps the pixel size and layout its template has at 96 dots per
// inch, whatever the display's setting. Each dialog holds one and attaches
// it first thing in its initialisation; the font it creates lives until the
// scaler is detached or destroyed.
//
//   scaler.Attach(ui::CurrentWindowSystem().ProgramResources(), Handle(), 102, 96.0);
//
// The controls are matched to the template's records in one forward pass
// over the dialog's children, so they must lie in template order (the order
// the platform creates them in); the first record whose control cannot be
// found ends the pass, and that control and the later ones keep the
// platform's layout.
#include <cstdint>

#include "platform/ui/ResourceModule.h"
#include "platform/ui/ScopedFont.h"
#include "platform/ui/Types.h"

namespace orvex {

class DialogFontScaler {
 public:
  DialogFontScaler() = default;
  DialogFontScaler(const DialogFontScaler&) = delete;
  DialogFontScaler& operator=(const DialogFontScaler&) = delete;
  ~DialogFontScaler() { Detach(); }

  // Gives `dialogWindow` a font made from template `templateId` (low 16
  // bits) of `resourceModule` at `dotsPerInch`, and moves and sizes the
  // dialog and its controls for it. An attached scaler detaches first. A
  // template that cannot be read, or a font that cannot be made, leaves the
  // dialog as the platform made it and the scaler detached.
  void Attach(const platform::ui::ResourceModule& resourceModule, platform::ui::WindowHandle dialogWindow,
              std::int32_t templateId, double dotsPerInch);
  // Gives the dialog and its controls their previous font back, if the
  // dialog still exists (positions stay), and deletes the created font.
  void Detach();

 private:
  std::int32_t templateId_ = 0;
  const platform::ui::ResourceModule* resourceModule_ = nullptr;
  platform::ui::WindowHandle dialogWindow_ = platform::ui::WindowHandle::None;
  platform::ui::ScopedFont scaledFont_;
  platform::ui::FontHandle previousFont_ = platform::ui::FontHandle::None;
};

}  // namespace orvex
