#pragma once
// The connection log in its edit control. The child's output lines come one
// at a time, thousands a second when OpenVPN is chatty, and the reader
// thread waits until each has been handled. Putting every line into the
// control on its own costs more the longer the log already is, so lines are
// gathered as pending text and reach the control together, in one
// replace-selection with the caret placed and scrolled once: when the batch
// timer of the owner window fires, or at once when the window writes a line
// of its own, starts the log again, reads it, or is destroyed. Every line is
// kept, in order.
//
// The timer fires kBatchIntervalMs after the first pending line, or later
// when the last write into the control took long: a replace-selection costs
// the control time for each character it already holds, and waiting
// kWriteShare times the last write's duration keeps the control's share of
// the window thread's time bounded however long the log grows.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"

namespace orvex {

class LogBox {
 public:
  // The batch timer's id among the owner window's timers.
  static constexpr platform::ui::TimerId kTimerId = 0x4C4F;
  static constexpr std::uint32_t kBatchIntervalMs = 50;
  static constexpr std::uint32_t kWriteShare = 4;
  // The longest a batch waits (a write counts as this long at most).
  static constexpr std::uint32_t kLongestWriteMs = 60'000;
  static constexpr std::uint32_t kLongestIntervalMs = kWriteShare * kLongestWriteMs;

  // The log in `control`; the batch timer belongs to `owner`. Both must
  // outlive the log box.
  LogBox(const platform::ui::Dialog& owner, const platform::ui::EditControl& control)
      : owner_(owner), control_(control) {}
  LogBox(const LogBox&) = delete;
  LogBox& operator=(const LogBox&) = delete;

  // The log holds exactly `text` afterwards; pending lines are dropped with
  // the rest of the old log.
  void Reset(std::u16string_view text);
  // Writes `text` at the end now, after the pending lines.
  void Append(std::u16string_view text);
  // Adds `text` at the end of the pending lines.
  void AppendLater(std::u16string_view text);
  // Puts the pending lines into the control now.
  void Flush();
  // The whole log, pending lines included.
  std::u16string Text();
  // The owner's timer message: true when it was the batch timer's (the
  // pending lines have then reached the control).
  bool OnTimer(platform::ui::TimerId id);

 private:
  void WriteAtEnd(std::u16string_view text);
  void StopTimer();

  const platform::ui::Dialog& owner_;
  const platform::ui::EditControl& control_;
  std::u16string pending_;
  bool timerSet_ = false;
  std::uint32_t lastWriteMs_ = 0;
};

}  // namespace orvex
