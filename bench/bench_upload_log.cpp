// UploadLog of a 10 MB connection log to an HTTP server on 127.0.0.1, next
// to the least the same work can cost: compressing the same text and
// writing the same request bytes to a plain socket, then reading the
// answer. Both go to the same server in this process. Two logs: a session's
// log, which compresses to a small member, and random characters, which
// send about 10 MB over the connection.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/SessionLog.h"
#include "bench/Timing.h"
#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "tests/support/LoopbackHttpServer.h"

namespace orvex {

namespace {

constexpr std::size_t kLogCharacters = 10'000'000;
constexpr int kRuns = 5;

std::u16string RandomCharacters(std::size_t characters) {
  std::u16string log;
  std::uint32_t seed = 12345;
  while (log.size() < characters) {
    seed = seed * 1103515245 + 12345;
    log += static_cast<char16_t>(0x20 + (seed >> 16) % 0x5F);
  }
  return log;
}

bool Compare(const char* what, const std::u16string& log, LoopbackHttpServer& server) {
  const std::u16string path = u"/submitlog.php?name=alice&ip=10.0.0.1";
  StringId result = 0;
  const double ours = MedianMilliseconds(kRuns, [&] {
    result = UploadLog({&CompressLog, server.Port()}, u"127.0.0.1", path, log);
    server.ForgetRequests();
  });
  // The request UploadLog sends, byte for byte, for the plain socket.
  if (result != 0 || UploadLog({&CompressLog, server.Port()}, u"127.0.0.1", path, log) != 0 ||
      server.Requests().size() != 1) {
    std::fprintf(stderr, "UploadLog failed (%u)\n", static_cast<unsigned>(result));
    return false;
  }
  const std::string request = server.Requests().front();
  server.ForgetRequests();

  bool sent = true;
  const double plain = MedianMilliseconds(kRuns, [&] {
    std::string member;
    CompressLog(member, log);
    const LoopbackSocket socket = LoopbackSocket::Connect(server.Port());
    sent = sent && socket && socket.SendAll(request);
    char buffer[4096];
    while (socket.Receive(buffer, sizeof buffer) > 0) {
    }
    server.ForgetRequests();
  });
  if (!sent) {
    std::fprintf(stderr, "the plain socket could not send\n");
    return false;
  }
  std::printf("%s, %zu characters: request of %zu bytes\n", what, log.size(), request.size());
  PrintComparison("UploadLog", ours, "compress + same bytes to a plain socket", plain);
  return true;
}

}  // namespace

int Main() {
  LoopbackHttpServer server;
  if (!server.Listening()) {
    std::fprintf(stderr, "no port on 127.0.0.1\n");
    return 1;
  }
  const bool ok = Compare("session log", SessionLog(kLogCharacters), server) &&
                  Compare("random characters", RandomCharacters(kLogCharacters), server);
  return ok ? 0 : 1;
}

}  // namespace orvex

int main() { return orvex::Main(); }
