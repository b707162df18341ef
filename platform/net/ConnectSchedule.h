#pragma once
// Which address of a host a connection tries next, and when, in the manner
// of Happy Eyeballs (RFC 8305): the address families take turns in the
// order of the tries, each try starts a fixed delay after the one before
// it or as soon as every try under way has failed, tries already under way
// go on beside the new one, and the first to connect wins. A server whose
// first address drops every packet then costs one delay, not the whole
// connect time. Pure scheduling: the sockets are the TcpStream halves'.
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/net/TcpStream.h"

namespace platform::tcp {

// RFC 8305's recommended "Connection Attempt Delay".
inline constexpr std::chrono::milliseconds kAttemptDelay{250};
// At most this many addresses of one name are tried. A wait on Windows
// watches at most 64 objects: the tries under way and the cancel signal.
inline constexpr std::size_t kMaxAttempts = 32;

// The order in which to try addresses that the system's resolver gave in
// `families` order (one address family value each): the first address,
// then the first of another family, and so on in turns (RFC 8305, Section
// 4, with a First Address Family Count of one); when one family runs out
// the rest of the others follow in their order. Holds indexes into
// `families`, at most kMaxAttempts of them.
[[nodiscard]] std::vector<std::size_t> InterleaveFamilies(const std::vector<int>& families);

// The tries of one connection, numbered 0 to count-1 in the order they
// are to start.
class AttemptSchedule {
 public:
  explicit AttemptSchedule(std::size_t count, SteadyClock::duration delay = kAttemptDelay);

  // The try to start now, if one is due: the first at once, each next
  // one `delay` after the one before it started, or at once when no try is
  // under way any more. The caller starts it and reports how it went.
  [[nodiscard]] std::optional<std::size_t> Due(SteadyClock::time_point now);
  // A try that was started has failed (refused, unreachable, or its
  // socket could not be made).
  void Failed(std::size_t attempt);

  // When the next try falls due while tries are under way; none when
  // every try has started.
  [[nodiscard]] std::optional<SteadyClock::time_point> NextStart() const;
  // Every try was started and has failed.
  [[nodiscard]] bool Exhausted() const { return next_ == count_ && underWay_ == 0; }
  [[nodiscard]] std::size_t UnderWay() const { return underWay_; }

 private:
  std::size_t count_;
  SteadyClock::duration delay_;
  std::size_t next_ = 0;
  std::size_t underWay_ = 0;
  SteadyClock::time_point nextAt_;
  std::vector<bool> failed_;
};

}  // namespace platform::tcp
