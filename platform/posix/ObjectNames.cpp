#include "platform/posix/ObjectNames.h"

#include <unistd.h>

#include <string_view>

#include "platform/posix/Utf8.h"

namespace platform::posix {
namespace {

constexpr std::size_t kMaxObjectName = 255;

bool IsPlainName(std::u16string_view name) {
  if (name.empty()) return false;
  for (const char16_t c : name)
    if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

bool SharedMemoryObjectName(const std::u16string& name, std::string& objectName) {
  if (name.find(u'\\') != std::u16string::npos || name.find(u'\0') != std::u16string::npos) return false;
  objectName = "/" + std::to_string(getuid()) + ".";
  for (const char c : WideToUtf8(name)) {
    if (c == '%') {
      objectName += "%25";
    } else if (c == '/') {
      objectName += "%2F";
    } else {
      objectName += c;
    }
  }
  return objectName.size() <= kMaxObjectName;
}

std::optional<std::string> EventFilePath(const std::u16string& name) {
  if (!IsPlainName(name)) return std::nullopt;
  return "/dev/shm/orvex-" + std::to_string(geteuid()) + "-" + WideToUtf8(name);
}

}  // namespace platform::posix
