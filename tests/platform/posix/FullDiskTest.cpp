// A write that fails half-way, as on a full disk: the file-size limit makes
// the kernel refuse the bytes beyond it.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/Files.h"
#include "tests/support/TempFolder.h"

namespace {

class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process; once it is ignored, the write fails with EFBIG instead.
  // Only the soft limit is lowered, so the destructor may raise it again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes first, so the signal is still ignored while the limit holds.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(ReplaceWholeFileOnAFullDisk, KeepsTheOldFileWholeAndCleansUp) {
  TempFolder folder;
  folder.Write("a.ovpn", "old");
  platform::FileWriteResult replaced;
  {
    // The 5000 bytes cross the limit of 1000. The scope lifts it before the checks run.
    const FileSizeLimit limit(1000);
    replaced = platform::ReplaceWholeFile(folder.Wide() + u"\\a.ovpn", std::string(5000, 'x'),
                                          platform::FileAccess::FolderDefault);
  }
  EXPECT_EQ(replaced.failedStep, platform::FileWriteStep::Write);
  EXPECT_EQ(replaced.error, static_cast<platform::SystemErrorCode>(EFBIG));
  EXPECT_EQ(folder.Read("a.ovpn"), "old");
  // The one entry left is a.ovpn itself, so no partly written file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
}

}  // namespace
