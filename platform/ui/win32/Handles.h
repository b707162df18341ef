#pragma once
// The framework's opaque handles are the platform's own handles.
#include <windows.h>

#include <cstdint>

#include "platform/ui/Types.h"

namespace platform::win32 {

inline HWND ToHwnd(ui::WindowHandle window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
inline ui::WindowHandle FromHwnd(HWND window) {
  return static_cast<ui::WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}
inline HFONT ToHfont(ui::FontHandle font) { return reinterpret_cast<HFONT>(static_cast<std::uintptr_t>(font)); }
inline ui::FontHandle FromHfont(HFONT font) {
  return static_cast<ui::FontHandle>(reinterpret_cast<std::uintptr_t>(font));
}
inline HICON ToHicon(ui::IconHandle icon) { return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(icon)); }
inline ui::IconHandle FromHicon(HICON icon) {
  return static_cast<ui::IconHandle>(reinterpret_cast<std::uintptr_t>(icon));
}

}  // namespace platform::win32
