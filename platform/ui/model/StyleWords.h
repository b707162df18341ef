#pragma once
// The style words of dialogs and of the standard controls, as dialog
// templates carry them and with the platform's values: what an engine that
// builds the windows itself (every one but the Win32 one) reads to know
// how a window looks and behaves, e.g. `style & WindowStyle::Visible`.
// Only the words the program's dialogs and the engines use are named.
#include <cstdint>

namespace platform::ui::model {

// Every window (WS_*).
struct WindowStyle {
  // The frame, and the caption bar: a border and a dialog frame together.
  static constexpr std::uint32_t Border = 0x00800000, DialogFrame = 0x00400000, SizingFrame = 0x00040000;
  static constexpr std::uint32_t Caption = Border | DialogFrame;
  // The caption's system menu, and with it the close box.
  static constexpr std::uint32_t SystemMenu = 0x00080000;
  // Shown, greyed, and a stop of the Tab key in a dialog.
  static constexpr std::uint32_t Visible = 0x10000000, Disabled = 0x08000000, TabStop = 0x00010000;
};

// Every window's extended style (WS_EX_*).
struct ExtendedStyle {
  static constexpr std::uint32_t DialogModalFrame = 0x00000001;
};

// Dialogs (DS_*).
struct DialogStyle {
  // The template carries a font description.
  static constexpr std::uint32_t SetFont = 0x40;
  // The dialog gets the extended style DialogModalFrame.
  static constexpr std::uint32_t ModalFrame = 0x80;
};

// The standard controls: edit controls (ES_*), buttons (BS_*, the low bits
// saying what kind of button it is), list boxes (LBS_*; with Notify the
// dialog hears of a changed selection), combo boxes (CBS_*) and static
// controls (SS_*, the low bits saying what the control shows).
struct EditStyle {
  static constexpr std::uint32_t LowerCase = 0x0010, ReadOnly = 0x0800;
};
struct ButtonStyle {
  static constexpr std::uint32_t TypeMask = 0x000F, AutoCheckBox = 0x0003;
};
struct ListBoxStyle {
  static constexpr std::uint32_t Notify = 0x0001, Sort = 0x0002;
};
struct ComboBoxStyle {
  static constexpr std::uint32_t Sort = 0x0100;
};
struct StaticStyle {
  static constexpr std::uint32_t TypeMask = 0x001F, Icon = 0x0003, Bitmap = 0x000E, EnhancedMetafile = 0x000F;
};

}  // namespace platform::ui::model
