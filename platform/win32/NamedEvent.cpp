#include "platform/NamedEvent.h"

#include <windows.h>

#include <system_error>

#include "platform/win32/NamedObjectSecurity.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace platform {

namespace {

[[noreturn]] void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

}  // namespace

struct NamedEvent::Native {
  win32::UniqueHandle event;
};

// A name without the "Global\" prefix lives in the session's namespace,
// where OpenVPN looks for it by the name on its command line.
NamedEvent::NativePtr NamedEvent::Open(const std::u16string& name, bool onlyOwn) {
  const auto& maker = win32::ProcessObjectMaker();
  if (!maker) ThrowLastError("OpenProcessToken");
  win32::OwnObjectSecurity security(*maker);
  if (!security.Attributes()) ThrowLastError("event security");
  win32::UniqueHandle event(CreateEventW(security.Attributes(), TRUE, FALSE, win32::AsWide(name)));
  // An event that this process may not open was not made by its own kind.
  if (!event && onlyOwn && GetLastError() == ERROR_ACCESS_DENIED) return nullptr;
  if (!event) ThrowLastError("CreateEvent");
  if (onlyOwn && GetLastError() == ERROR_ALREADY_EXISTS && !win32::TrustsExistingObject(event.Get(), *maker))
    return nullptr;
  return NativePtr(new Native{std::move(event)});
}

void NamedEvent::NativeDeleter::operator()(Native* native) const { delete native; }

void NamedEvent::Set() { SetEvent(native_->event.Get()); }

void NamedEvent::Reset() { ResetEvent(native_->event.Get()); }

// False means a timeout or a failed wait alike. With 0 milliseconds it only tests the state.
bool NamedEvent::Wait(std::uint32_t milliseconds) const {
  return WaitForSingleObject(native_->event.Get(), milliseconds) == WAIT_OBJECT_0;
}

}  // namespace platform
