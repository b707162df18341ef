#pragma once
// Names that no other test process picks at the same time. Test programs
// run side by side (CTest runs two at once, each case in a process of its
// own), and processes started in the same tick of the clock would take the
// same name from it: a random tag drawn once a process tells them apart, a
// counter the names of one process.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

inline std::uint32_t ProcessTag() {
  static const std::uint32_t tag = std::random_device{}();
  return tag;
}

inline std::uint32_t NextSerial() {
  static std::atomic<std::uint32_t> counter{0};
  return counter++;
}

// `stem`, this process's tag and the next serial number.
inline std::string UniqueName(std::string_view stem) {
  char tag[9];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(ProcessTag()));
  return std::string(stem) + "-" + tag + "-" + std::to_string(NextSerial());
}

inline std::u16string UniqueWideName(std::string_view stem) {
  const std::string name = UniqueName(stem);
  return std::u16string(name.begin(), name.end());
}
