#include "connection/TrayIcon.h"

#include "platform/ui/WindowSystem.h"

namespace orvex {

namespace ui = platform::ui;

void TrayIcon::Show(ui::NotifyIconAction action, const ui::NotifyIconRecord& record) {
  ui::WindowSystem& system = ui::CurrentWindowSystem();
  switch (action) {
    case ui::NotifyIconAction::Add:
      latest_ = record;
      Add(record);
      return;
    case ui::NotifyIconAction::Modify:
      latest_ = record;
      // A failed modify is not noticed: the title and the window icons show
      // the state regardless, and a shell that lost the icon announces
      // itself, upon which the window adds it again.
      if (shown_) {
        static_cast<void>(system.NotifyIcon(ui::NotifyIconAction::Modify, record));
      } else {
        Add(record);
      }
      return;
    case ui::NotifyIconAction::Delete:
      StopRetrying();
      if (shown_) static_cast<void>(system.NotifyIcon(ui::NotifyIconAction::Delete, record));
      shown_ = false;
      return;
  }
}

bool TrayIcon::OnTimer(ui::TimerId id) {
  if (id != kRetryTimerId) return false;
  if (retriesLeft_ <= 0) {
    StopRetrying();
    return true;
  }
  --retriesLeft_;
  Add(WithoutBalloon(latest_));
  return true;
}

void TrayIcon::Add(const ui::NotifyIconRecord& record) {
  ui::WindowSystem& system = ui::CurrentWindowSystem();
  shown_ =
      system.NotifyIcon(ui::NotifyIconAction::Add, record) || system.NotifyIcon(ui::NotifyIconAction::Modify, record);
  if (shown_) {
    StopRetrying();
    return;
  }
  if (timerSet_) return;
  retriesLeft_ = kRetries;
  // A timer that cannot be set leaves the icon to the shell's
  // announcement; the window stays shown meanwhile.
  timerSet_ = owner_.Self().SetTimer(kRetryTimerId, kRetryIntervalMs);
}

void TrayIcon::StopRetrying() {
  retriesLeft_ = 0;
  if (!timerSet_) return;
  owner_.Self().KillTimer(kRetryTimerId);
  timerSet_ = false;
}

ui::NotifyIconRecord WithoutBalloon(ui::NotifyIconRecord record) {
  record.flags &= ~ui::NotifyIconFlag::Info;
  record.timeout = 0;
  record.info.fill(u'\0');
  record.infoTitle.fill(u'\0');
  record.infoFlags = 0;
  return record;
}

}  // namespace orvex
