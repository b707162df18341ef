#pragma once
// A small HTTP server on 127.0.0.1 inside the test process, for both
// builds: it reads each request whole (headers, then Content-Length bytes),
// keeps its raw bytes, and answers with the status the test chose and an
// empty body. One connection at a time, on a thread of its own.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LoopbackSocket.h"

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

  // Every request received so far, byte for byte, oldest first.
  std::vector<std::string> Requests() const;
  // Waits until `count` requests have come; false when they did not within
  // `patience`.
  bool WaitForRequests(std::size_t count, std::chrono::seconds patience = std::chrono::seconds(60)) const;
  void ForgetRequests();

 private:
  void Serve();
  void Answer(const LoopbackSocket& connection);

  LoopbackSocket listener_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable received_;
  std::uint32_t status_;
  std::vector<std::string> requests_;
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
