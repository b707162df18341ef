#include "platform/NamedEvent.h"

#include <windows.h>

#include <system_error>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

struct NamedEvent::Native {
  win32::UniqueHandle event;
};

// A name without the "Global\" prefix lives in the session's namespace.
NamedEvent::NamedEvent(const std::u16string& name)
    : native_(new Native{win32::UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, win32::AsWide(name)))}) {
  if (!native_->event) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateEvent");
}

NamedEvent::~NamedEvent() = default;

void NamedEvent::Set() { SetEvent(native_->event.Get()); }

void NamedEvent::Reset() { ResetEvent(native_->event.Get()); }

bool NamedEvent::Wait(std::uint32_t milliseconds) const {
  return WaitForSingleObject(native_->event.Get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace platform
