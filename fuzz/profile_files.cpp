// A connection's files and the site template as anyone may have left them in
// the program's folder: read back (the marker and credentials patterns over
// the random bytes), the hand-written configuration substituted, a fresh one
// built with the template, and read back again.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "profiles/ConnectionProfile.h"

namespace orvex {

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    char name[] = "/tmp/orvex-fuzz-XXXXXX";
    return std::filesystem::path(mkdtemp(name));
  }();
  return folder;
}

void Write(const char* name, const std::string& bytes) {
  std::ofstream(Folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Write("fuzz.ovpn", input.ConsumeRandomLengthString(4096));
  Write("fuzz.pass", input.ConsumeRandomLengthString(512));
  Write("OrvexGUI.tpl", input.ConsumeRemainingBytesAsString());

  ConnectionProfile profile(Folder().u16string());
  (void)profile.ReadFiles(u"fuzz");
  if (profile.Validate(u"10.0.0.2:1194", u"bob@example.com", u"s3cret") != 0) __builtin_trap();
  // The scratch folder takes every file.
  if (!profile.WriteFiles(u"fuzz", u"Customized").Succeeded()) __builtin_trap();
  (void)profile.ReadFiles(u"fuzz");
  if (!profile.WriteFiles(u"fuzz", u"Auto").Succeeded()) __builtin_trap();
  (void)profile.ReadFiles(u"fuzz");
  return 0;
}

}  // namespace orvex
