#pragma once
// A small HTTP server on 127.0.0.1 inside the test process, for both
// builds: it reads each request whole (headers, then Content-Length bytes),
// keeps its raw bytes, and answers with the status the test chose and an
// empty body, or with a scripted answer that a hostile or broken server
// would give. One connection at a time, on a thread of its own.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/LoopbackSocket.h"

// What a misbehaving server sends once it has read a request.
struct ScriptedAnswer {
  enum class Then;
  explicit ScriptedAnswer(std::string bytes, Then then = Then::Close, std::string more = {},
                          std::chrono::milliseconds interval = {})
      : bytes(std::move(bytes)), then(then), more(std::move(more)), interval(interval) {}

  enum class Then {
    Close,  // ends the stream in order
    Reset,  // resets the connection
    // Keeps the connection open and sends nothing more until the client
    // hangs up (every client under test gives up within its time-outs).
    Silence,
    Drip,   // sends `more` one byte every `interval`, then stays silent
    Flood,  // sends `more` again and again while the client takes it
  };
  std::string bytes;  // sent first, at once
  Then then;
  std::string more;
  std::chrono::milliseconds interval;
};

class LoopbackHttpServer {
 public:
  // Listens on `port` (0: a free port the system picks). See Listening().
  explicit LoopbackHttpServer(std::uint16_t port = 0, std::uint32_t status = 200);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // False when the port could not be had (taken, or below 1024 without the
  // right to it).
  bool Listening() const { return static_cast<bool>(listener_); }
  std::uint16_t Port() const { return port_; }
  // The status of the answers to come.
  void AnswerWith(std::uint32_t status);
  // The answer to every request to come, in place of a status.
  void AnswerWith(ScriptedAnswer answer);

  // Every request received so far, byte for byte, oldest first.
  std::vector<std::string> Requests() const;
  // Waits until `count` requests have come; false when they did not within
  // `patience`.
  bool WaitForRequests(std::size_t count, std::chrono::seconds patience = std::chrono::seconds(60)) const;
  void ForgetRequests();
  // Waits until clients have hung up on `count` silent answers; false when
  // they did not within `patience`.
  bool WaitForHangUps(std::size_t count, std::chrono::seconds patience) const;

 private:
  void Serve();
  void Answer(LoopbackSocket& connection);
  void Play(LoopbackSocket& connection, const ScriptedAnswer& answer);
  // Waits `interval`, or until the server is to stop; false then.
  bool Pause(std::chrono::milliseconds interval);

  LoopbackSocket listener_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable received_;
  std::uint32_t status_;
  std::optional<ScriptedAnswer> script_;
  std::condition_variable stopped_;
  std::vector<std::string> requests_;
  std::size_t hangUps_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

// A complete request split into its parts.
struct HttpRequestParts {
  std::string requestLine;
  std::vector<std::string> headerLines;  // in the order sent, without CR LF
  std::string body;
};
// Splits `raw` at its first empty line; false when it has none.
bool SplitHttpRequest(const std::string& raw, HttpRequestParts& parts);
// The value of the first header named `name` (any case), without the blanks
// after the colon; empty when there is none.
std::string HeaderValue(const HttpRequestParts& parts, const std::string& name);
