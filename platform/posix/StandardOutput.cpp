/*
 * Writes bytes straight to the output and error descriptors, with no buffer in between, and
 * reports success only once all of them are written.
 */
#include "platform/StandardOutput.h"

#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // write may take only a part: if 4 of 10 bytes go out, the next round offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteStandardOutput(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }

bool WriteStandardError(std::string_view bytes) { return WriteAll(STDERR_FILENO, bytes); }

void CloseStandardOutputs() {
  close(STDOUT_FILENO);
  close(STDERR_FILENO);
}

}  // namespace platform
