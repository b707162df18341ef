#include "platform/CancelSignal.h"

#include <windows.h>

#include <system_error>

namespace platform {

namespace {

HANDLE AsHandle(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

}  // namespace

// Manual reset: once set it stays set for every wait that comes later.
CancelSignal::CancelSignal() : native_(reinterpret_cast<std::intptr_t>(CreateEventW(nullptr, TRUE, FALSE, nullptr))) {
  if (native_ == 0) throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateEvent");
}

CancelSignal::~CancelSignal() { CloseHandle(AsHandle(native_)); }

void CancelSignal::Cancel() { SetEvent(AsHandle(native_)); }

bool CancelSignal::Cancelled() const { return WaitForSingleObject(AsHandle(native_), 0) == WAIT_OBJECT_0; }

}  // namespace platform
