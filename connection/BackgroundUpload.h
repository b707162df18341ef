#pragma once
// One log upload on a thread of its own, so that the connection window
// goes on handling the child's output, the user and the system while the
// log server takes its time. When the upload has ended, kLogUploadedNotice is
// posted to the window, which then reads the outcome here.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "logsubmit/LogUpload.h"
#include "platform/CancelSignal.h"
#include "platform/ui/Window.h"
#include "text/StringIds.h"

namespace orvex {

class BackgroundUpload {
 public:
  struct Outcome {
    StringId result = 0;
    // A failure of the system's networking as a whole: no result code
    // tells it, the framework's command handling shows its own text.
    std::exception_ptr failure;
  };

  // The longest the window waits for an upload it cancels.
  static constexpr std::chrono::milliseconds kCancelPatience{1000};

  // Starts `UploadLog(services, host, path, log)` with the upload's own
  // cancel signal. Throws std::system_error when no thread can be made.
  BackgroundUpload(platform::ui::Window window, UploadServices services, std::u16string host, std::u16string path,
                   std::u16string log);
  // Cancels an upload that still runs and waits for it at most
  // kCancelPatience; one that takes longer (a name the system's resolver
  // is still looking up) ends alone later and tells nobody.
  ~BackgroundUpload();
  BackgroundUpload(const BackgroundUpload&) = delete;
  BackgroundUpload& operator=(const BackgroundUpload&) = delete;

  // The outcome once the upload has ended; none while it runs.
  [[nodiscard]] std::optional<Outcome> Finished() const;

 private:
  // Shared by the window and the upload's thread; the last to let go
  // frees it.
  struct Shared {
    platform::CancelSignal cancel;
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::optional<Outcome> outcome;
  };

  static void Run(const std::shared_ptr<Shared>& shared, platform::ui::Window window, UploadServices services,
                  const std::u16string& host, const std::u16string& path, const std::u16string& log);

  std::shared_ptr<Shared> shared_;
};

}  // namespace orvex
