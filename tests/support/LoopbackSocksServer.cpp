#include "tests/support/LoopbackSocksServer.h"

#include <string_view>

namespace {

// Exactly `size` bytes, or false when the client ends or breaks first.
bool ReadExactly(const LoopbackSocket& socket, std::string& into, std::size_t size) {
  into.resize(size);
  std::size_t got = 0;
  while (got < size) {
    const long count = socket.Receive(into.data() + got, size - got);
    if (count <= 0) return false;
    got += static_cast<std::size_t>(count);
  }
  return true;
}

// Bytes up to a NUL, without it.
bool ReadUntilNul(const LoopbackSocket& socket, std::string& into) {
  into.clear();
  char byte;
  for (;;) {
    if (socket.Receive(&byte, 1) != 1) return false;
    if (byte == '\0') return true;
    into += byte;
  }
}

std::uint16_t PortOf(std::string_view bytes) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]));
}

}  // namespace

LoopbackSocksServer::LoopbackSocksServer(Behaviour behaviour, std::uint16_t target, BoundAddress bound)
    : behaviour_(behaviour), target_(target), bound_(bound), listener_(LoopbackSocket::Bind(0, true)) {
  if (!listener_) return;
  port_ = listener_.Port();
  thread_ = std::thread(&LoopbackSocksServer::Serve, this);
}

LoopbackSocksServer::~LoopbackSocksServer() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Wakes the thread waiting for the next connection.
  LoopbackSocket::Connect(port_);
  thread_.join();
}

std::vector<LoopbackSocksServer::Request> LoopbackSocksServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackSocksServer::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

bool LoopbackSocksServer::WaitForHangUps(std::size_t count, std::chrono::seconds patience) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, patience, [&] { return hangUps_ >= count; });
}

void LoopbackSocksServer::Serve() {
  for (;;) {
    LoopbackSocket client = listener_.Accept();
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      ++connections_;
    }
    if (client) Answer(client);
  }
}

void LoopbackSocksServer::WaitForHangUp(LoopbackSocket& client) {
  char byte;
  while (client.Receive(&byte, 1) > 0) {
  }
  {
    std::lock_guard lock(mutex_);
    ++hangUps_;
  }
  changed_.notify_all();
}

void LoopbackSocksServer::Answer(LoopbackSocket& client) {
  if (behaviour_ == Behaviour::Silent) return WaitForHangUp(client);
  std::string version;
  if (!ReadExactly(client, version, 1)) return;
  Request request;
  request.version = version[0];
  const bool read = request.version == 5 ? ReadSocks5(client, request) : ReadSocks4a(client, request.version, request);
  // What was sent is read whole before any answer that ends the
  // connection, so that closing it never resets it under the reply.
  if (!read) return WaitForHangUp(client);
  if (behaviour_ == Behaviour::AnswerHttp) {
    client.SendAll("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
    client.ShutdownSending();
    return WaitForHangUp(client);
  }
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
  }
  changed_.notify_all();
  LoopbackSocket server;
  if (behaviour_ == Behaviour::Tunnel) server = LoopbackSocket::Connect(target_);
  Reply(client, request, static_cast<bool>(server));
  if (server) return Relay(client, server);
  WaitForHangUp(client);
}

// The greeting, and the request after it. An HTTP answer comes in place
// of the method choice.
bool LoopbackSocksServer::ReadSocks5(LoopbackSocket& client, Request& request) {
  std::string bytes;
  if (!ReadExactly(client, bytes, 1) || !ReadExactly(client, request.methods, static_cast<unsigned char>(bytes[0]))) {
    return false;
  }
  if (behaviour_ == Behaviour::AnswerHttp) return true;
  if (behaviour_ == Behaviour::WantAuthentication) {
    client.SendAll(std::string{5, '\xFF'});
    client.ShutdownSending();
    return false;
  }
  if (!client.SendAll(std::string{5, 0}) || !ReadExactly(client, bytes, 4)) return false;
  request.addressType = bytes[3];
  std::size_t length = request.addressType == 1 ? 4 : request.addressType == 4 ? 16 : 0;
  if (request.addressType == 3) {
    if (!ReadExactly(client, bytes, 1)) return false;
    length = static_cast<unsigned char>(bytes[0]);
  }
  if (!ReadExactly(client, request.host, length) || !ReadExactly(client, bytes, 2)) return false;
  request.port = PortOf(bytes);
  return true;
}

bool LoopbackSocksServer::ReadSocks4a(LoopbackSocket& client, int version, Request& request) {
  std::string head;
  std::string user;
  if (version != 4 || !ReadExactly(client, head, 7) || !ReadUntilNul(client, user)) return false;
  request.port = PortOf(std::string_view(head).substr(1, 2));
  // 0.0.0.x with x not 0: the name follows.
  if (head.substr(3, 3) != std::string(3, '\0') || head[6] == 0) return false;
  request.addressType = 3;
  return ReadUntilNul(client, request.host);
}

void LoopbackSocksServer::Reply(LoopbackSocket& client, const Request& request, bool granted) {
  if (request.version == 4) {
    client.SendAll(std::string{0, static_cast<char>(granted ? 90 : 91), 0, 0, 0, 0, 0, 0});
  } else {
    std::string reply{5, static_cast<char>(granted ? 0 : 5), 0};
    switch (bound_) {
      case BoundAddress::Ipv4:
        reply += std::string{1, 127, 0, 0, 1};
        break;
      case BoundAddress::Ipv6:
        reply += std::string(1, 4) + std::string(15, '\0') + std::string(1, 1);
        break;
      case BoundAddress::Name:
        reply += std::string{3, 9} + "localhost";
        break;
    }
    client.SendAll(reply + std::string{0x04, 0x38});
  }
  if (!granted) client.ShutdownSending();
}

void LoopbackSocksServer::Relay(LoopbackSocket& client, LoopbackSocket& server) {
  // Each direction until its sender ends, passing the end on.
  std::thread upstream([&] {
    char buffer[4096];
    for (long got; (got = client.Receive(buffer, sizeof buffer)) > 0;) {
      if (!server.SendAll(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
    }
    server.ShutdownSending();
  });
  char buffer[4096];
  for (long got; (got = server.Receive(buffer, sizeof buffer)) > 0;) {
    if (!client.SendAll(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
  }
  client.ShutdownSending();
  upstream.join();
}
