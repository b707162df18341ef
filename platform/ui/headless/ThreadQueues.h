#pragma once
// The queues of the threads that run windows of the in-memory window
// system, with the platform's rules for what they hold: a call or input
// sent to a window runs on the window's thread while its sender waits, and
// overtakes everything posted; posted events wait for a message loop and
// come in the order they were posted; a window's end fails what is still
// queued to it. A thread that waits meanwhile runs what is sent to its own
// windows, so two threads sending to each other do not dead-lock.
//
// Every member expects the window system's lock held: the `lock` it is
// given, or the one its caller holds. Those that run queued items or wait
// release it meanwhile and hold it again when they return, except
// SendAndWait and WaitAnsweringSent, which return with it released.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <variant>

#include "platform/ui/DialogHost.h"
#include "platform/ui/Types.h"

namespace platform::headless {

// What the platform posts to a window.
struct NoticeEvent {
  ui::NoticeId notice;
};
struct TrayIconEvent {
  std::uint32_t iconId;
  ui::TrayEvent event;
};
struct NotificationAreaCreatedEvent {};
struct TimerEvent {
  ui::TimerId timer;
};
// Only marks a place in the queue.
struct NoEvent {};
using PostedEvent = std::variant<NoticeEvent, TrayIconEvent, NotificationAreaCreatedEvent, TimerEvent, NoEvent>;

class ThreadQueues {
 public:
  using Lock = std::unique_lock<std::mutex>;
  // Hands a posted event to the host of `target`; run on the target's
  // thread with the lock released.
  using Deliver = std::function<void(ui::WindowHandle target, const PostedEvent& event)>;
  // A place in a thread's posted events that another thread waits for.
  struct Mark;

  explicit ThreadQueues(Deliver deliver);
  ThreadQueues(const ThreadQueues&) = delete;
  ThreadQueues& operator=(const ThreadQueues&) = delete;
  ~ThreadQueues();

  // Runs `run` on `thread`, the thread of `target`: at once when that is
  // the calling thread, else queued as sent to `target`, waiting until it
  // has run or failed with its window; true when it ran. Returns with
  // `lock` released. Any callable, wrapped only to be queued: on the
  // window's own thread nothing is made on the way that running out of
  // memory could stop outside the dialog's guard.
  template <typename Run>
  bool SendAndWait(std::thread::id thread, ui::WindowHandle target, Run&& run, Lock& lock) {
    if (thread == std::this_thread::get_id()) {
      lock.unlock();
      run();
      return true;
    }
    return SendQueued(thread, target, std::function<void()>(std::forward<Run>(run)), lock);
  }

  // Queues `event` as posted to `target`, a window of `thread`.
  void Post(std::thread::id thread, ui::WindowHandle target, PostedEvent event);
  // Posts like Post, with a mark for the calling thread to wait for
  // (WaitForMark): reached once the event has been handled, or dropped
  // with its window.
  std::shared_ptr<Mark> PostMarked(std::thread::id thread, ui::WindowHandle target, PostedEvent event);
  // Waits until `mark` has been reached: the calling thread handles what
  // is sent to it meanwhile, and when it is `markThread`, whose queue holds
  // the mark, it handles that queue, posted events included.
  void WaitForMark(const std::shared_ptr<Mark>& mark, std::thread::id markThread, Lock& lock);

  // One turn of the calling thread's message loop: handles one queued item
  // (sent ones first; posted ones only when `includePosted`), or waits
  // until something is queued or the thread is woken (Wake).
  void HandleOneOrWait(Lock& lock, bool includePosted);
  // Wakes `thread` from HandleOneOrWait, to look at its windows again.
  void Wake(std::thread::id thread);
  // Runs `wait` on a thread of its own and gives its result; meanwhile the
  // calling thread runs what is sent to its windows. Returns with `lock`
  // released.
  bool WaitAnsweringSent(const std::function<bool()>& wait, Lock& lock);

  // Fails everything queued to `target`: its senders go on with false, the
  // marks among its posted events count as reached.
  void FailQueuedTo(ui::WindowHandle target);
  // Waits until another thread is blocked sending to `target`, its call not
  // taken yet; false when none is within `timeout`.
  bool WaitForWaitingSender(ui::WindowHandle target, std::chrono::milliseconds timeout, Lock& lock);

 private:
  struct Sent;
  struct Posted;
  struct Queue;

  Queue& Of(std::thread::id thread);
  bool SendQueued(std::thread::id thread, ui::WindowHandle target, std::function<void()> run, Lock& lock);
  // Handles one queued item (sent ones first; posted ones only when
  // `includePosted`); false when there was none.
  bool HandleOneQueued(Queue& queue, Lock& lock, bool includePosted);

  Deliver deliver_;
  std::map<std::thread::id, std::unique_ptr<Queue>> queues_;
  std::condition_variable sentQueued_;
};

}  // namespace platform::headless
