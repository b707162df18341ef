// The squatter on Windows: objects made as any program of the session
// makes them, with no security attributes (the default security), and a
// plain top-level window of a class of its own.
#include "tests/app/NameSquatter.h"

#include <windows.h>

#include <sddl.h>

#include <cstring>
#include <thread>

#include "connection/WindowNotices.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/WideChars.h"

namespace orvex {
namespace {

using platform::win32::UniqueHandle;

class HeldHandle final : public Squat {
 public:
  explicit HeldHandle(UniqueHandle handle) : handle_(std::move(handle)) {}

 private:
  UniqueHandle handle_;
};

class HeldWindow final : public Squat {
 public:
  explicit HeldWindow(HWND window) : window_(window) {}
  ~HeldWindow() override { DestroyWindow(window_); }

 private:
  HWND window_;
};

// The name must be new: a squatter comes first.
UniqueHandle MadeFirst(HANDLE made) {
  UniqueHandle handle(made);
  if (handle && GetLastError() == ERROR_ALREADY_EXISTS) handle.Reset();
  return handle;
}

std::function<void()>& Noticed() {
  static std::function<void()> noticed;
  return noticed;
}

LRESULT CALLBACK SquatWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP + kShowRunningNotice) {
    Noticed()();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::unique_ptr<Squat> SquatMarker(const std::u16string& markerName, std::int32_t window) {
  const std::int32_t values[] = {window, static_cast<std::int32_t>(GetCurrentProcessId())};
  UniqueHandle mapping = MadeFirst(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof values,
                                                      platform::win32::AsWide(markerName)));
  if (!mapping) return nullptr;
  void* view = MapViewOfFile(mapping.Get(), FILE_MAP_WRITE, 0, 0, sizeof values);
  if (!view) return nullptr;
  std::memcpy(view, values, sizeof values);
  UnmapViewOfFile(view);
  return std::make_unique<HeldHandle>(std::move(mapping));
}

std::unique_ptr<Squat> SquatEvent(const std::u16string& eventName, bool locked) {
  // An empty DACL grants nobody anything: only the handle made with it
  // reaches the event.
  PSECURITY_DESCRIPTOR lockedDescriptor = nullptr;
  if (locked &&
      !ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &lockedDescriptor, nullptr))
    return nullptr;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, lockedDescriptor, FALSE};
  UniqueHandle event =
      MadeFirst(CreateEventW(locked ? &attributes : nullptr, TRUE, TRUE, platform::win32::AsWide(eventName)));
  if (lockedDescriptor) LocalFree(lockedDescriptor);
  return event ? std::make_unique<HeldHandle>(std::move(event)) : nullptr;
}

std::optional<SquatWindow> OpenSquatWindow(std::function<void()> noticed) {
  Noticed() = std::move(noticed);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = SquatWindowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"OrvexNameSquatter";
  if (!RegisterClassW(&windowClass)) return std::nullopt;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Squatter", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (!window) return std::nullopt;
  return SquatWindow{std::make_unique<HeldWindow>(window),
                     static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(window))};
}

void HoldUntil(const platform::NamedEvent& close) {
  // The thread's queue exists before anyone can post the end into it.
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
  const DWORD thread = GetCurrentThreadId();
  std::thread closer([&close, thread] {
    close.Wait(platform::kWaitForever);
    PostThreadMessageW(thread, WM_QUIT, 0, 0);
  });
  // What was posted to the window before the end comes before the end.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  closer.join();
}

}  // namespace orvex
