#include <cstdio>
#include <random>
#include <system_error>

#include "platform/NamedEvent.h"

namespace platform {
namespace {

// Names tried before giving up: one taken fresh name is already beyond
// chance, so more than one means someone takes every name it sees.
constexpr int kNamesToTry = 4;

std::u16string RandomSuffix() {
  std::random_device random;
  char digits[17];
  std::snprintf(digits, sizeof digits, "%08x%08x", static_cast<unsigned>(random()), static_cast<unsigned>(random()));
  return u"." + std::u16string(digits, digits + 16);
}

}  // namespace

NamedEvent::NamedEvent(const std::u16string& name) : name_(name), native_(Open(name, false)) {}

NamedEvent::NamedEvent(std::u16string name, NativePtr native) : name_(std::move(name)), native_(std::move(native)) {}

NamedEvent::~NamedEvent() = default;

std::unique_ptr<NamedEvent> NamedEvent::CreateOwn(const std::u16string& preferredName) {
  std::u16string name = preferredName;
  for (int attempt = 0; attempt < kNamesToTry; ++attempt) {
    if (NativePtr native = Open(name, true))
      return std::unique_ptr<NamedEvent>(new NamedEvent(name, std::move(native)));
    name = preferredName + RandomSuffix();
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists), "event name");
}

}  // namespace platform
