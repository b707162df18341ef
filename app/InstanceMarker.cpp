#include "app/InstanceMarker.h"

#include "platform/CurrentProcess.h"
#include "text/Texts.h"

namespace orvex {

std::int32_t InstanceMarker::Claim(const std::u16string& connectionName) {
  switch (memory_.Create(FormatText(TextId::MarkerName, connectionName), kSlots * sizeof(std::int32_t))) {
    case platform::SharedMemoryOpening::Failed:
    case platform::SharedMemoryOpening::Untrusted:
      return kNoOtherInstance;
    case platform::SharedMemoryOpening::OpenedExisting:
      view_ = memory_.Map(false);
      if (!view_) return kOtherInstanceStarting;
      otherProcess_ = static_cast<std::uint32_t>(view_.ReadInt32(kProcessSlot));
      return view_.ReadInt32(kWindowSlot);
    case platform::SharedMemoryOpening::Created:
      break;
  }
  view_ = memory_.Map(true);
  if (!view_) return kNoOtherInstance;
  view_.WriteInt32(static_cast<std::int32_t>(platform::CurrentProcessId()), kProcessSlot);
  view_.WriteInt32(kOtherInstanceStarting, kWindowSlot);
  return kNoOtherInstance;
}

void InstanceMarker::Publish(platform::ui::WindowHandle window) {
  // Only the creator's view is writable. An instance that found a marker
  // still holding 0 opens its window too, but must not write through its
  // read-only view.
  if (!view_.Writable()) return;
  // Window handles are 32-bit values on every Windows, also in 64-bit
  // programs, so the marker holds them whole.
  view_.WriteInt32(static_cast<std::int32_t>(static_cast<std::uintptr_t>(window)), kWindowSlot);
  view_.Unmap();
}

platform::ui::WindowHandle InstanceMarker::WindowOf(std::int32_t value) {
  // Handles are sign-extended to the width of a pointer.
  return static_cast<platform::ui::WindowHandle>(static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value)));
}

}  // namespace orvex
