#include "logsubmit/LogUpload.h"

#include "logsubmit/LogCompression.h"
#include "logsubmit/UploadRequest.h"
#include "platform/ProgramFolder.h"

namespace orvex {

namespace {

constexpr std::uint32_t kStatusOk = 200;

StringId ResultOf(platform::HttpStep step) {
  switch (step) {
    case platform::HttpStep::Connect:
      return TextId::ServerConnectFailed;
    case platform::HttpStep::OpenRequest:
      return TextId::OpenRequestFailed;
    case platform::HttpStep::AddHeader:
      return TextId::AddHeadersFailed;
    case platform::HttpStep::Send:
      return TextId::SendRequestFailed;
    case platform::HttpStep::QueryStatus:
      return TextId::CheckResultFailed;
  }
  // Reached only by a value outside the listed steps, which then counts as a failed send.
  return TextId::SendRequestFailed;
}

}  // namespace

StringId UploadLog(std::u16string_view host, std::u16string_view objectPath, std::u16string_view logText) {
  return UploadLog({&CompressLog, platform::kDefaultHttpPort}, host, objectPath, logText);
}

StringId UploadLog(const UploadServices& services, std::u16string_view host, std::u16string_view objectPath,
                   std::u16string_view logText) {
  std::string member;
  if (!services.compress(member, logText)) return TextId::CompressFailed;
  const std::string body = UploadBody(member);

  const platform::HttpPostResult result = services.post({
      .userAgent = platform::ProgramName(),
      .host = std::u16string(host),
      .port = services.port,
      .objectPath = std::u16string(objectPath),
      .header = UploadHeader(),
      .body = body,
      .timeouts = services.timeouts,
      .cancel = services.cancel,
      .proxySettings = services.proxySettings,
  });
  if (result.failedStep) return ResultOf(*result.failedStep);
  return result.status == kStatusOk ? 0 : TextId::ServerProcessingFailed;
}

}  // namespace orvex
