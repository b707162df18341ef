#pragma once
// A SOCKS proxy on 127.0.0.1 inside the test process, for both builds: it
// speaks SOCKS 5 (no authentication) and SOCKS 4a, keeps what each client
// asked for, and behaves as the test chose: it opens the tunnel to one
// loopback port whatever name was asked for, refuses, answers in another
// protocol, or stays silent. One connection at a time, on a thread of its
// own.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackSocket.h"

class LoopbackSocksServer {
 public:
  enum class Behaviour {
    // Connects every request to 127.0.0.1:`target` and relays both ways.
    Tunnel,
    // Answers the request in its protocol: the connection was refused
    // (SOCKS 5 reply 5, SOCKS 4 reply 91).
    Refuse,
    // SOCKS 5 only: accepts none of the methods offered (0xFF).
    WantAuthentication,
    // Answers the greeting (SOCKS 5) or the request (SOCKS 4a) as an HTTP
    // proxy would, and ends its side.
    AnswerHttp,
    // Reads and never answers, until the client hangs up.
    Silent,
  };
  // How the reply of a tunnel names the proxy's end of it.
  enum class BoundAddress { Ipv4, Ipv6, Name };

  struct Request {
    int version = 0;         // 4 or 5
    std::string methods;     // SOCKS 5: the methods offered
    int addressType = 0;     // SOCKS 5: 1, 3 or 4; SOCKS 4a: 3 (a name)
    std::string host;        // the name (or address bytes) asked for
    std::uint16_t port = 0;  // the port asked for
  };

  explicit LoopbackSocksServer(Behaviour behaviour, std::uint16_t target = 0, BoundAddress bound = BoundAddress::Ipv4);
  ~LoopbackSocksServer();
  LoopbackSocksServer(const LoopbackSocksServer&) = delete;
  LoopbackSocksServer& operator=(const LoopbackSocksServer&) = delete;

  bool Listening() const { return static_cast<bool>(listener_); }
  std::uint16_t Port() const { return port_; }

  // Every request whose head arrived whole, oldest first.
  std::vector<Request> Requests() const;
  // How many connections were accepted so far.
  std::size_t Connections() const;
  // Waits until clients have hung up on `count` connections that the
  // proxy left to them (silent, refused, answered in another protocol);
  // false when they did not within `patience`.
  bool WaitForHangUps(std::size_t count, std::chrono::seconds patience) const;

 private:
  void Serve();
  void Answer(LoopbackSocket& client);
  bool ReadSocks5(LoopbackSocket& client, Request& request);
  bool ReadSocks4a(LoopbackSocket& client, int version, Request& request);
  void Reply(LoopbackSocket& client, const Request& request, bool granted);
  void Relay(LoopbackSocket& client, LoopbackSocket& server);
  void WaitForHangUp(LoopbackSocket& client);

  const Behaviour behaviour_;
  const std::uint16_t target_;
  const BoundAddress bound_;
  LoopbackSocket listener_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Request> requests_;
  std::size_t connections_ = 0;
  std::size_t hangUps_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};
