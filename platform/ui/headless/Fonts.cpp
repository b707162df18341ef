// The fonts of the in-memory window system, with the fixed metrics of
// platform/ui/model/FixedMetrics.h, and what a test reads of them.
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/model/FixedMetrics.h"

namespace platform::headless {

FontHandle HeadlessWindowSystem::NewFont(const FontDescription& font) {
  std::lock_guard lock(mutex_);
  const auto handle = static_cast<FontHandle>(nextHandle_++);
  fonts_[handle] = font;
  return handle;
}

void HeadlessWindowSystem::DeleteFont(FontHandle font) {
  std::lock_guard lock(mutex_);
  if (fonts_.erase(font) == 0) ++badFontDeletes_;
}

FontMeasure HeadlessWindowSystem::MeasureFont(WindowHandle, FontHandle font, std::string_view sample) {
  std::lock_guard lock(mutex_);
  const auto found = fonts_.find(font);
  // A font that does not exist cannot be selected: the context keeps its
  // default font.
  const FontDescription measured = found == fonts_.end() ? FontDescription{} : found->second;
  return {model::CharHeight(measured), model::TextWidth(measured, sample)};
}

std::optional<FontDescription> HeadlessWindowSystem::Font(FontHandle font) const {
  std::lock_guard lock(mutex_);
  const auto found = fonts_.find(font);
  return found == fonts_.end() ? std::nullopt : std::optional<FontDescription>(found->second);
}

int HeadlessWindowSystem::LiveFontCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(fonts_.size());
}

int HeadlessWindowSystem::BadFontDeletes() const {
  std::lock_guard lock(mutex_);
  return badFontDeletes_;
}

}  // namespace platform::headless
