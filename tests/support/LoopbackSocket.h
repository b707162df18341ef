#pragma once
// TCP on 127.0.0.1 for test servers and clients, the same on both builds
// (BSD sockets on Linux, Winsock on Windows). A socket is owned by its
// LoopbackSocket and closed with it.
#include <cstdint>
#include <string_view>
#include <utility>

class LoopbackSocket {
 public:
  LoopbackSocket() = default;
  LoopbackSocket(LoopbackSocket&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
  LoopbackSocket& operator=(LoopbackSocket&& other) noexcept {
    if (this != &other) {
      Close();
      native_ = std::exchange(other.native_, kNone);
    }
    return *this;
  }
  ~LoopbackSocket() { Close(); }

  // A socket bound to 127.0.0.1:`port` (0: a free port), listening when
  // `listen` is true. A bound socket that does not listen refuses every
  // connection to its port. Invalid when the port cannot be had.
  static LoopbackSocket Bind(std::uint16_t port, bool listen);
  // A connection to 127.0.0.1:`port`, or an invalid socket.
  static LoopbackSocket Connect(std::uint16_t port);

  explicit operator bool() const { return native_ != kNone; }
  std::uint16_t Port() const;
  // The next connection to this listening socket, or an invalid socket.
  LoopbackSocket Accept() const;
  // Some bytes into `buffer`: their count, 0 at the end of the stream, -1
  // on an error.
  long Receive(char* buffer, std::size_t size) const;
  bool SendAll(std::string_view bytes) const;
  // No more bytes from this side; the peer reads the end of the stream.
  void ShutdownSending() const;
  // Closes with a reset instead of an orderly end: the peer's next read
  // fails.
  void Abort();

 private:
  using Native = std::intptr_t;
  static constexpr Native kNone = -1;
  explicit LoopbackSocket(Native native) : native_(native) {}
  void Close();

  Native native_ = kNone;
};
