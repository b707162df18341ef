// UploadLog of a 10 MB connection log to an HTTP server on 127.0.0.1, next
// to the least the same work can cost: compressing the same text and
// writing the same request bytes to a plain socket, then reading the
// answer. Both go to the same server in this process.
#include <cstdio>
#include <string>

#include "bench/SessionLog.h"
#include "bench/Timing.h"
#include "logsubmit/LogCompression.h"
#include "logsubmit/LogUpload.h"
#include "tests/support/LoopbackHttpServer.h"

int main() {
  const std::u16string log = SessionLog(10'000'000);
  const std::u16string path = u"/submitlog.php?name=alice&ip=10.0.0.1";
  LoopbackHttpServer server;
  if (!server.Listening()) {
    std::fprintf(stderr, "no port on 127.0.0.1\n");
    return 1;
  }

  StringId result = 0;
  const double ours = MedianMilliseconds(5, [&] {
    result = UploadLog({&CompressLog, server.Port()}, u"127.0.0.1", path, log);
    server.ForgetRequests();
  });
  if (result != 0) {
    std::fprintf(stderr, "UploadLog gave %u\n", static_cast<unsigned>(result));
    return 1;
  }
  // The request UploadLog sends, byte for byte, for the plain socket.
  if (UploadLog({&CompressLog, server.Port()}, u"127.0.0.1", path, log) != 0 || server.Requests().size() != 1) return 1;
  const std::string request = server.Requests().front();
  server.ForgetRequests();

  bool answered = false;
  const double plain = MedianMilliseconds(5, [&] {
    std::string member;
    CompressLog(member, log);
    const LoopbackSocket socket = LoopbackSocket::Connect(server.Port());
    answered = socket && socket.SendAll(request);
    char buffer[4096];
    while (socket.Receive(buffer, sizeof buffer) > 0) {
    }
    server.ForgetRequests();
  });
  if (!answered) {
    std::fprintf(stderr, "the plain socket could not send\n");
    return 1;
  }
  std::printf("log of %zu characters: request of %zu bytes\n", log.size(), request.size());
  PrintComparison("UploadLog", ours, "compress + same bytes to a plain socket", plain);
}
