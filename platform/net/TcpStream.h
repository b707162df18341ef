#pragma once
// One outgoing TCP connection whose every wait is bounded: by the time the
// caller allows for the whole exchange (a deadline), by the time one step
// may go without progress (a stall), and by a CancelSignal that another
// thread may raise. Winsock on Windows, BSD sockets on Linux.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/CancelSignal.h"

namespace platform {

using SteadyClock = std::chrono::steady_clock;

// How long the next step may wait: until `deadline`, and never longer than
// `stall` without a byte moving.
struct WaitLimits {
  SteadyClock::time_point deadline;
  SteadyClock::duration stall;
  const CancelSignal& cancel;
};

enum class TcpOutcome {
  Done,
  // Only from Receive: the peer ended the stream.
  Closed,
  NoAddress,  // the host name did not resolve
  Refused,    // no address took the connection
  TimedOut,
  Cancelled,
  Broken,  // a system error on an open connection
};

struct TcpResult {
  TcpOutcome outcome = TcpOutcome::Done;
  // The bytes Receive got (Done only).
  std::size_t count = 0;
};

class TcpStream {
 public:
  TcpStream() = default;
  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  ~TcpStream();

  // Resolves `host` (a name or a numeric address, UTF-8) and connects to
  // the first of its addresses that answers on `port`, trying them side by
  // side a short delay apart (platform/net/ConnectRace.h). Resolving counts
  // against the limits too: a resolver that has not answered when they run
  // out is left behind (platform/net/Resolution.h).
  [[nodiscard]] TcpResult Connect(const std::string& host, std::uint16_t port, const WaitLimits& limits);
  // Sends every byte of `bytes`.
  [[nodiscard]] TcpResult SendAll(std::string_view bytes, const WaitLimits& limits);
  // Waits for some bytes and puts at most `size` of them into `buffer`.
  [[nodiscard]] TcpResult Receive(char* buffer, std::size_t size, const WaitLimits& limits);

  // Whether the networking of this process can be used at all; on failure
  // the system's text for why (UTF-8).
  [[nodiscard]] static bool NetworkingAvailable(std::string& whyNot);

 private:
  void Close();

  static constexpr std::intptr_t kNone = -1;
  std::intptr_t socket_ = kNone;
  // Windows only: the event the socket's readiness is reported to.
  [[maybe_unused]] std::intptr_t readiness_ = 0;
};

}  // namespace platform
