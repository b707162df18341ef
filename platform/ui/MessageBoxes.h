#pragma once
// Message boxes: the three kinds the program shows, each with its text and
// caption, owned by a window so that it is modal to it.
#include <cstdint>
#include <string_view>

#include "platform/ui/Types.h"

namespace platform::ui {

// Style bits of a message box, with the platform's values.
namespace MessageBoxStyle {
inline constexpr std::uint32_t Ok = 0x00;
inline constexpr std::uint32_t YesNo = 0x04;
inline constexpr std::uint32_t IconError = 0x10;
inline constexpr std::uint32_t IconWarning = 0x30;
inline constexpr std::uint32_t IconInformation = 0x40;
inline constexpr std::uint32_t ButtonsMask = 0x0F;
}  // namespace MessageBoxStyle

// A failure: error icon, one OK button.
void ShowError(WindowHandle owner, std::u16string_view text, std::u16string_view caption);
// A confirmation: information icon, one OK button.
void ShowInformation(WindowHandle owner, std::u16string_view text, std::u16string_view caption);
// A warning that the user must confirm: warning icon, OK button.
void ShowWarning(WindowHandle owner, std::u16string_view text, std::u16string_view caption);
// The one question: warning icon, Yes and No. True only for Yes.
bool AskYesNo(WindowHandle owner, std::u16string_view text, std::u16string_view caption);

}  // namespace platform::ui
