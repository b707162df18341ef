/*
 * Serves HTTP on a loopback port from one thread, which handles connections one after another. For
 * each it reads a request, stores the raw bytes, then sends an empty reply with the set status or
 * plays a scripted answer. Tests change the answer and read or await requests from their own
 * threads, so mutex_ guards what both sides touch. One condition variable announces requests and
 * hang-ups, the other the stop.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string ReasonOf(std::uint32_t status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

}  // namespace

// When the bind fails no thread starts, and the destructor then finds nothing to join.
LoopbackHttpServer::LoopbackHttpServer(std::uint16_t port, std::uint32_t status)
    : listener_(LoopbackSocket::Bind(port, true)), status_(status) {
  if (!listener_) return;
  port_ = listener_.Port();
  thread_ = std::thread(&LoopbackHttpServer::Serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  if (!thread_.joinable()) return;
  {
    // Set under the mutex so that a waiter between its check and its sleep cannot miss the
    // notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  // Wakes the thread waiting for the next connection, which then sees that
  // it is to stop.
  LoopbackSocket::Connect(port_);
  thread_.join();
}

void LoopbackHttpServer::AnswerWith(std::uint32_t status) {
  std::lock_guard lock(mutex_);
  status_ = status;
  // A script left in place would win over the status in Answer.
  script_.reset();
}

void LoopbackHttpServer::AnswerWith(ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  script_ = std::move(answer);
}

// Counts hang-ups since the server was made; ForgetRequests does not reset them.
bool LoopbackHttpServer::WaitForHangUps(std::size_t count, std::chrono::seconds patience) const {
  std::unique_lock lock(mutex_);
  return received_.wait_for(lock, patience, [&] { return hangUps_ >= count; });
}

// True after the full interval, false as soon as the server is to stop.
bool LoopbackHttpServer::Pause(std::chrono::milliseconds interval) {
  std::unique_lock lock(mutex_);
  return !stopped_.wait_for(lock, interval, [this] { return stopping_; });
}

// Call without holding mutex_: Pause and the waits in here lock it themselves.
void LoopbackHttpServer::Play(LoopbackSocket& connection, const ScriptedAnswer& answer) {
  if (!connection.SendAll(answer.bytes)) return;
  switch (answer.then) {
    case ScriptedAnswer::Then::Close:
      connection.ShutdownSending();
      return;
    case ScriptedAnswer::Then::Reset:
      connection.Abort();
      return;
    case ScriptedAnswer::Then::Drip:
      for (const char byte : answer.more) {
        if (!Pause(answer.interval) || !connection.SendAll(std::string_view(&byte, 1))) return;
      }
      break;
    case ScriptedAnswer::Then::Flood:
      // Ends when the client has gone, or when the server is to stop.
      while (connection.SendAll(answer.more) && Pause(std::chrono::milliseconds(0))) {
      }
      return;
    case ScriptedAnswer::Then::Silence: {
      char byte;
      // Discards whatever the client still sends; the end of the loop counts as one hang-up.
      while (connection.Receive(&byte, 1) > 0) {
      }
      {
        std::lock_guard lock(mutex_);
        ++hangUps_;
      }
      received_.notify_all();
      return;
    }
  }
  // After the last dripped byte the connection stays open until the server stops, so the client
  // sees no end.
  std::unique_lock lock(mutex_);
  stopped_.wait(lock, [this] { return stopping_; });
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool LoopbackHttpServer::WaitForRequests(std::size_t count, std::chrono::seconds patience) const {
  std::unique_lock lock(mutex_);
  return received_.wait_for(lock, patience, [&] { return requests_.size() >= count; });
}

void LoopbackHttpServer::ForgetRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void LoopbackHttpServer::Serve() {
  for (;;) {
    LoopbackSocket connection = listener_.Accept();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    if (connection) Answer(connection);
  }
}

void LoopbackHttpServer::Answer(LoopbackSocket& connection) {
  std::string raw;
  // npos exceeds any real size, so reading goes on until the headers are complete. With 60 bytes
  // up to and including the blank line and a Content-Length of 5, wanted becomes 65; without that
  // header it is 60, as strtoull gives 0 for empty text.
  std::size_t wanted = std::string::npos;  // the whole request's length, once the headers are in
  std::vector<char> buffer(1 << 16);
  while (raw.size() < wanted) {
    const long got = connection.Receive(buffer.data(), buffer.size());
    if (got <= 0) break;
    raw.append(buffer.data(), static_cast<std::size_t>(got));
    if (wanted == std::string::npos) {
      HttpRequestParts parts;
      if (!SplitHttpRequest(raw, parts)) continue;
      const std::size_t headerLength = raw.find(kHeaderEnd) + kHeaderEnd.size();
      wanted = headerLength + std::strtoull(HeaderValue(parts, "Content-Length").c_str(), nullptr, 10);
    }
  }
  // A connection that sent nothing is not recorded, while a request cut short is.
  if (raw.empty()) return;

  std::uint32_t status;
  std::optional<ScriptedAnswer> script;
  {
    // Copies the answer so that it plays unlocked; a later AnswerWith affects the next request
    // only.
    std::lock_guard lock(mutex_);
    requests_.push_back(raw);
    status = status_;
    script = script_;
  }
  // Announced before the reply, so a test can see the request while a long script still plays.
  received_.notify_all();
  if (script) {
    Play(connection, *script);
    return;
  }
  connection.SendAll("HTTP/1.0 " + std::to_string(status) + " " + ReasonOf(status) +
                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  connection.ShutdownSending();
}

// Leaves parts untouched and returns false until the blank line has arrived.
bool SplitHttpRequest(const std::string& raw, HttpRequestParts& parts) {
  const std::size_t end = raw.find(kHeaderEnd);
  if (end == std::string::npos) return false;
  parts = {};
  std::size_t start = 0;
  bool first = true;
  while (start < end) {
    // Always found, because the end marker itself starts with a line break; after the last header,
    // start passes end.
    const std::size_t lineEnd = raw.find("\r\n", start);
    std::string line = raw.substr(start, lineEnd - start);
    if (first) {
      parts.requestLine = std::move(line);
      first = false;
    } else {
      parts.headerLines.push_back(std::move(line));
    }
    start = lineEnd + 2;
  }
  parts.body = raw.substr(end + kHeaderEnd.size());
  return true;
}

// The first matching line wins; a missing header and an empty value both give an empty string.
std::string HeaderValue(const HttpRequestParts& parts, const std::string& name) {
  for (const std::string& line : parts.headerLines) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || !SameName(std::string_view(line).substr(0, colon), name)) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return {};
}
