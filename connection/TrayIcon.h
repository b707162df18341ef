#pragma once
// The connection window's one notification-area icon, and whether the
// notification area has it. The window hides itself to this icon, so it
// must know: an add fails while Explorer is not running yet (at logon) or
// is too busy to answer in time. A failed add is tried again on a timer of
// the window's, every kRetryIntervalMs, kRetries times at most; the
// shell's own announcement of a new notification area (TaskbarCreated)
// adds it too. A shell that answered too late may have taken the icon all
// the same: a modify of the icon tells whether it is there.
#include <cstdint>

#include "platform/ui/Dialog.h"
#include "platform/ui/NotifyIcon.h"

namespace orvex {

class TrayIcon {
 public:
  // Two minutes of retries, long enough for a slow logon's Explorer; a
  // later Explorer announces itself. Without the icon the window never
  // hides, so giving up loses the user nothing.
  static constexpr int kRetries = 60;
  static constexpr std::uint32_t kRetryIntervalMs = 2000;
  // The retry timer's id among the owner window's timers.
  static constexpr platform::ui::TimerId kRetryTimerId = 0x5449;

  // The icon of window `owner`, which must outlive it.
  explicit TrayIcon(const platform::ui::Dialog& owner) : owner_(owner) {}
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows `record` as `action` asks. An add is made whatever the icon was
  // believed to be (a new notification area has lost the old one); a
  // modify of an icon that is not there adds it, balloon and all, so that
  // the news is not lost; a delete ends the retries.
  void Show(platform::ui::NotifyIconAction action, const platform::ui::NotifyIconRecord& record);
  // Whether the notification area has the icon, as far as its last answer
  // tells.
  bool Shown() const { return shown_; }
  // The owner's timer message: true when it was the retry timer's (the add
  // has then been tried again, without the balloon, whose moment is past).
  bool OnTimer(platform::ui::TimerId id);

 private:
  void Add(const platform::ui::NotifyIconRecord& record);
  void StopRetrying();

  const platform::ui::Dialog& owner_;
  // The icon as the window shows it now, for a retry.
  platform::ui::NotifyIconRecord latest_;
  bool shown_ = false;
  int retriesLeft_ = 0;
  bool timerSet_ = false;
};

// `record` without its balloon: the icon and tooltip alone.
platform::ui::NotifyIconRecord WithoutBalloon(platform::ui::NotifyIconRecord record);

}  // namespace orvex
