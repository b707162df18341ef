#pragma once
// An address at which a connection is neither taken nor refused, as at an
// address whose route is dead or whose server drops every packet: a
// listener on the IPv6 loopback address [::1] whose queue of connections
// (one place, from a backlog of 0) is taken by a connection of its own
// and never accepted. The system then drops every further connection
// request to that port without a word, and a client can only wait.
#include <cstdint>
#include <vector>

class SilentLoopback {
 public:
  // Listens on [::1]:`port` and fills the queue; see Silent().
  explicit SilentLoopback(std::uint16_t port);
  ~SilentLoopback();
  SilentLoopback(const SilentLoopback&) = delete;
  SilentLoopback& operator=(const SilentLoopback&) = delete;

  // True when the port could be had and a connection request made after
  // the queue was full went unanswered for half a second.
  bool Silent() const { return silent_; }

 private:
  // The listener, the connection in its queue and the unanswered request.
  std::vector<std::intptr_t> sockets_;
  bool silent_ = false;
};
