#pragma once
// A dialog host that records the typed events the Win32 window system
// hands it, for tests that feed a real dialog raw window messages.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/DialogHost.h"
#include "platform/ui/NativeWindowSystem.h"
#include "platform/ui/win32/Handles.h"
#include "platform/ui/win32/MessageTranslation.h"

struct RecordedCommand {
  int controlId;
  platform::ui::CommandEvent event;
  friend bool operator==(const RecordedCommand&, const RecordedCommand&) = default;
};

class RecordingHost final : public platform::ui::DialogHost {
 public:
  // Runs `atInit` at the end of the dialog's initialisation, on its thread.
  explicit RecordingHost(std::function<void(HWND)> atInit) : atInit_(std::move(atInit)) {}

  std::vector<RecordedCommand> commands;
  std::vector<platform::ui::NoticeId> notices;
  std::vector<platform::win32::IconEvent> trayEvents;
  int areaCreated = 0;
  int sessionEnds = 0;
  int calls = 0;
  bool destroyed = false;
  // Runs for each notice after it was recorded.
  std::function<void(HWND, platform::ui::NoticeId)> atNotice;

  // Runs dialog `templateId` of the program's resources with this host
  // until it ends; gives its result.
  platform::ui::DialogResult Run(int templateId) {
    return platform::ui::NativeWindowSystem().RunModalDialog(templateId, platform::ui::WindowHandle::None, *this);
  }

 private:
  bool HandleInit(platform::ui::WindowHandle dialog) override {
    window_ = platform::win32::ToHwnd(dialog);
    atInit_(window_);
    return false;
  }
  void HandleCommand(int controlId, platform::ui::CommandEvent event) override {
    commands.push_back({controlId, event});
  }
  void HandleNotice(platform::ui::NoticeId notice) override {
    notices.push_back(notice);
    if (atNotice) atNotice(window_, notice);
  }
  void HandleTimer(platform::ui::TimerId) override {}
  void HandleTrayEvent(std::uint32_t iconId, platform::ui::TrayEvent event) override {
    trayEvents.push_back({iconId, event});
  }
  void HandleNotificationAreaCreated() override { ++areaCreated; }
  void HandleSessionEnd() override { ++sessionEnds; }
  void HandleCall(const std::function<void()>& call) override {
    ++calls;
    call();
  }
  void HandleDestroy() override {}
  void HandleDestroyed() override { destroyed = true; }

  std::function<void(HWND)> atInit_;
  HWND window_ = nullptr;
};
