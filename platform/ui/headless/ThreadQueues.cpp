#include "platform/ui/headless/ThreadQueues.h"

#include <deque>
#include <vector>

namespace platform::headless {

using ui::WindowHandle;

// A call or input sent to a window, run on the window's thread while its
// sender waits.
struct ThreadQueues::Sent {
  WindowHandle target;
  std::function<void()> run;
  Queue* sender;
  bool done = false;
  bool ran = false;
};

struct ThreadQueues::Mark {
  Queue* waiter;
  bool reached = false;
};

// What the platform posts waits for a message loop and comes after
// everything sent.
struct ThreadQueues::Posted {
  WindowHandle target;
  PostedEvent event;
  std::shared_ptr<Mark> mark = nullptr;
};

struct ThreadQueues::Queue {
  std::deque<std::shared_ptr<Sent>> sent;
  std::deque<Posted> posted;
  std::condition_variable wake;
};

ThreadQueues::ThreadQueues(Deliver deliver) : deliver_(std::move(deliver)) {}
ThreadQueues::~ThreadQueues() = default;

ThreadQueues::Queue& ThreadQueues::Of(std::thread::id thread) {
  auto& queue = queues_[thread];
  if (!queue) queue = std::make_unique<Queue>();
  return *queue;
}

bool ThreadQueues::HandleOneQueued(Queue& queue, Lock& lock, bool includePosted) {
  if (!queue.sent.empty()) {
    const auto item = queue.sent.front();
    queue.sent.pop_front();
    lock.unlock();
    item->run();
    lock.lock();
    item->ran = true;
    item->done = true;
    item->sender->wake.notify_all();
    return true;
  }
  if (includePosted && !queue.posted.empty()) {
    const Posted item = std::move(queue.posted.front());
    queue.posted.pop_front();
    lock.unlock();
    deliver_(item.target, item.event);
    lock.lock();
    if (item.mark) {
      item.mark->reached = true;
      item.mark->waiter->wake.notify_all();
    }
    return true;
  }
  return false;
}

void ThreadQueues::HandleOneOrWait(Lock& lock, bool includePosted) {
  Queue& mine = Of(std::this_thread::get_id());
  if (!HandleOneQueued(mine, lock, includePosted)) mine.wake.wait(lock);
}

void ThreadQueues::Wake(std::thread::id thread) { Of(thread).wake.notify_all(); }

bool ThreadQueues::SendQueued(std::thread::id thread, WindowHandle target, std::function<void()> run, Lock& lock) {
  Queue& mine = Of(std::this_thread::get_id());
  auto item = std::make_shared<Sent>(Sent{target, std::move(run), &mine});
  Queue& theirs = Of(thread);
  theirs.sent.push_back(item);
  theirs.wake.notify_all();
  sentQueued_.notify_all();
  // While waiting, this thread still runs what is sent to its own windows,
  // so two threads sending to each other do not dead-lock.
  while (!item->done) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
  lock.unlock();
  return item->ran;
}

bool ThreadQueues::WaitAnsweringSent(const std::function<bool()>& wait, Lock& lock) {
  Queue& mine = Of(std::this_thread::get_id());
  bool done = false;
  bool result = false;
  lock.unlock();
  std::thread waiter([&, &mutex = *lock.mutex()] {
    const bool outcome = wait();
    std::lock_guard guard(mutex);
    result = outcome;
    done = true;
    mine.wake.notify_all();
  });
  lock.lock();
  while (!done) {
    if (!HandleOneQueued(mine, lock, false)) mine.wake.wait(lock);
  }
  lock.unlock();
  waiter.join();
  return result;
}

void ThreadQueues::Post(std::thread::id thread, WindowHandle target, PostedEvent event) {
  Queue& queue = Of(thread);
  queue.posted.push_back({target, std::move(event)});
  queue.wake.notify_all();
}

std::shared_ptr<ThreadQueues::Mark> ThreadQueues::PostMarked(std::thread::id thread, WindowHandle target,
                                                             PostedEvent event) {
  const auto mark = std::make_shared<Mark>(Mark{&Of(std::this_thread::get_id())});
  Queue& queue = Of(thread);
  queue.posted.push_back({target, std::move(event), mark});
  queue.wake.notify_all();
  return mark;
}

void ThreadQueues::WaitForMark(const std::shared_ptr<Mark>& mark, std::thread::id markThread, Lock& lock) {
  Queue& mine = Of(std::this_thread::get_id());
  const bool ownQueue = markThread == std::this_thread::get_id();
  while (!mark->reached) {
    if (!HandleOneQueued(mine, lock, ownQueue)) mine.wake.wait(lock);
  }
}

void ThreadQueues::FailQueuedTo(WindowHandle target) {
  for (auto& [thread, queue] : queues_) {
    std::erase_if(queue->sent, [&](const std::shared_ptr<Sent>& sent) {
      if (sent->target != target) return false;
      sent->done = true;
      sent->sender->wake.notify_all();
      return true;
    });
    std::erase_if(queue->posted, [&](const Posted& posted) {
      if (posted.target != target) return false;
      if (posted.mark) {
        posted.mark->reached = true;
        posted.mark->waiter->wake.notify_all();
      }
      return true;
    });
  }
}

bool ThreadQueues::WaitForWaitingSender(WindowHandle target, std::chrono::milliseconds timeout, Lock& lock) {
  return sentQueued_.wait_for(lock, timeout, [&] {
    for (const auto& [thread, queue] : queues_)
      for (const auto& item : queue->sent)
        if (item->target == target) return true;
    return false;
  });
}

}  // namespace platform::headless
