#pragma once
// Owns a font made by the current window system and deletes it when it
// lets go, so that no path leaves a font behind or deletes one twice.
#include <utility>

#include "platform/ui/Types.h"
#include "platform/ui/WindowSystem.h"

namespace platform::ui {

class ScopedFont {
 public:
  ScopedFont() = default;
  explicit ScopedFont(FontHandle font) : font_(font) {}
  ScopedFont(ScopedFont&& other) noexcept : font_(std::exchange(other.font_, FontHandle::None)) {}
  ScopedFont& operator=(ScopedFont&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.font_, FontHandle::None));
    return *this;
  }
  ~ScopedFont() { Reset(); }

  FontHandle Get() const { return font_; }
  explicit operator bool() const { return font_ != FontHandle::None; }
  // Deletes the font held, if any, and holds `font` instead.
  void Reset(FontHandle font = FontHandle::None) {
    if (font_ != FontHandle::None) CurrentWindowSystem().DeleteFont(font_);
    font_ = font;
  }

 private:
  FontHandle font_ = FontHandle::None;
};

}  // namespace platform::ui
