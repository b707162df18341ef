#include "platform/CancelSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform {

CancelSignal::CancelSignal() : native_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (native_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

CancelSignal::~CancelSignal() { close(static_cast<int>(native_)); }

void CancelSignal::Cancel() {
  const std::uint64_t one = 1;
  // The counter only saturates after 2^64 - 2 calls; a full counter is
  // readable all the same.
  [[maybe_unused]] const auto written = write(static_cast<int>(native_), &one, sizeof one);
}

bool CancelSignal::Cancelled() const {
  // Readable while its counter is not zero; nothing reads it, so it stays.
  pollfd watched{static_cast<int>(native_), POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

}  // namespace platform
