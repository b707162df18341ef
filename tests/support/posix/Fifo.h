#pragma once
// FIFOs in a test folder, and a way to run an operation that must never wait
// on one. Should the operation still be waiting after a generous time, a
// writer opens each FIFO and closes it again, which lets a blocked open or
// read go on: the test then fails instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <initializer_list>

inline bool MakeFifo(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

template <typename Operation>
bool FinishesWithoutAWriter(std::initializer_list<std::filesystem::path> fifos, Operation operation) {
  std::future<void> done = std::async(std::launch::async, operation);
  if (done.wait_for(std::chrono::seconds(60)) == std::future_status::ready) return true;
  // Each release may let the operation reach the next FIFO; it opens at
  // most a few of them.
  while (done.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
    for (const std::filesystem::path& fifo : fifos) {
      const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) close(fd);
    }
  }
  return false;
}
