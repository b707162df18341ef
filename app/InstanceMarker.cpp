#include "app/InstanceMarker.h"

#include "text/Texts.h"

namespace orvex {

std::int32_t InstanceMarker::Claim(const std::u16string& connectionName) {
  if (!memory_.Create(FormatText(TextId::MarkerName, connectionName), sizeof(std::int32_t))) return kNoOtherInstance;
  if (memory_.AlreadyExisted()) {
    view_ = memory_.Map(false);
    return view_ ? view_.ReadInt32() : kOtherInstanceStarting;
  }
  view_ = memory_.Map(true);
  if (!view_) return kNoOtherInstance;
  view_.WriteInt32(kOtherInstanceStarting);
  return kNoOtherInstance;
}

void InstanceMarker::Publish(platform::ui::WindowHandle window) {
  // Only the creator's view is writable. An instance that found a marker
  // still holding 0 opens its window too, but must not write through its
  // read-only view.
  if (!view_.Writable()) return;
  // Window handles are 32-bit values on every Windows, also in 64-bit
  // programs, so the marker holds them whole.
  view_.WriteInt32(static_cast<std::int32_t>(static_cast<std::uintptr_t>(window)));
  view_.Unmap();
}

platform::ui::WindowHandle InstanceMarker::WindowOf(std::int32_t value) {
  // Handles are sign-extended to the width of a pointer.
  return static_cast<platform::ui::WindowHandle>(static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value)));
}

}  // namespace orvex
