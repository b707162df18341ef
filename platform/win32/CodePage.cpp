#include "platform/CodePage.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

#include "platform/win32/WideChars.h"

namespace platform {
namespace {

// The conversion calls take an int, where -1 means "up to the terminator", so a size that does not
// fit must throw rather than wrap.
int CheckedLength(std::size_t length) {
  if (length > INT_MAX) throw std::length_error("text too long to convert");
  return static_cast<int>(length);
}

void AppendMultiByteToWide(UINT codePage, std::string_view bytes, std::u16string& wide) {
  if (bytes.empty()) return;
  const int length = CheckedLength(bytes.size());
  const int count = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  if (count <= 0) return;
  const std::size_t start = wide.size();
  wide.resize(start + static_cast<std::size_t>(count));
  const int written = MultiByteToWideChar(codePage, 0, bytes.data(), length, win32::AsWide(wide.data() + start), count);
  wide.resize(start + static_cast<std::size_t>(written > 0 ? written : 0));
}

std::u16string MultiByteToWide(UINT codePage, std::string_view bytes) {
  std::u16string wide;
  AppendMultiByteToWide(codePage, bytes, wide);
  return wide;
}

// When the flags are refused it calls itself once with flags 0, which cannot take that branch
// again.
std::string WideToMultiByte(DWORD flags, std::u16string_view text) {
  if (text.empty()) return {};
  const int length = CheckedLength(text.size());
  const wchar_t* source = win32::AsWide(text.data());
  const int count = WideCharToMultiByte(CP_THREAD_ACP, flags, source, length, nullptr, 0, nullptr, nullptr);
  // Code pages that hold every character (UTF-8 as the system's code page)
  // have no best fit to turn off and refuse the flag.
  if (count == 0 && flags != 0 && GetLastError() == ERROR_INVALID_FLAGS) return WideToMultiByte(0, text);
  std::string narrow(static_cast<std::size_t>(count > 0 ? count : 0), '\0');
  if (count > 0) {
    const int written =
        WideCharToMultiByte(CP_THREAD_ACP, flags, source, length, narrow.data(), count, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(written > 0 ? written : 0));
  }
  return narrow;
}

}  // namespace

std::u16string Utf8ToWide(std::string_view bytes) { return MultiByteToWide(CP_UTF8, bytes); }

std::u16string NarrowToWide(std::string_view bytes) { return MultiByteToWide(CP_THREAD_ACP, bytes); }

void AppendNarrowToWide(std::string_view bytes, std::u16string& wide) {
  AppendMultiByteToWide(CP_THREAD_ACP, bytes, wide);
}

std::string WideToNarrow(std::u16string_view text) { return WideToMultiByte(WC_NO_BEST_FIT_CHARS, text); }

std::string WideToNarrowBestFit(std::u16string_view text) { return WideToMultiByte(0, text); }

}  // namespace platform
