#include "connection/BackgroundUpload.h"

#include <system_error>
#include <utility>

#include "connection/WindowNotices.h"
#include "platform/Thread.h"

namespace orvex {

BackgroundUpload::BackgroundUpload(platform::ui::Window window, UploadServices services, std::u16string host,
                                   std::u16string path, std::u16string log)
    : shared_(std::make_shared<Shared>()) {
  services.cancel = &shared_->cancel;
  const platform::ThreadStartResult started =
      platform::StartThread([shared = shared_, window, services, host = std::move(host), path = std::move(path),
                             log = std::move(log)] { Run(shared, window, services, host, path, log); });
  if (!started.Succeeded()) {
    throw std::system_error(static_cast<int>(started.error), std::system_category(),
                            "The log upload could not be started");
  }
}

BackgroundUpload::~BackgroundUpload() {
  shared_->cancel.Cancel();
  std::unique_lock lock(shared_->mutex);
  // Returns at once if the outcome is already there; while waiting, the mutex is released so that
  // Run can store it.
  shared_->ended.wait_for(lock, kCancelPatience, [this] { return shared_->outcome.has_value(); });
}

std::optional<BackgroundUpload::Outcome> BackgroundUpload::Finished() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->outcome;
}

void BackgroundUpload::Run(const std::shared_ptr<Shared>& shared, platform::ui::Window window, UploadServices services,
                           const std::u16string& host, const std::u16string& path, const std::u16string& log) {
  Outcome outcome;
  try {
    outcome.result = UploadLog(services, host, path, log);
  } catch (...) {
    outcome.failure = std::current_exception();
  }
  {
    const std::lock_guard lock(shared->mutex);
    shared->outcome = std::move(outcome);
  }
  shared->ended.notify_all();
  // Posted, never sent: the window may be waiting for this very thread.
  // A window that is gone by now gets nothing.
  [[maybe_unused]] const bool posted = window.PostNotice(kLogUploadedNotice);
}

}  // namespace orvex
