#include "tests/support/TempFolder.h"

#include <fstream>
#include <sstream>

#include "tests/support/UniqueName.h"

TempFolder::TempFolder() {
  // The folder is this test's only when this test made it: one left by a
  // run that ended early may hold the same name.
  do {
    path_ = std::filesystem::temp_directory_path() / UniqueName("orvex-test");
  } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder() {
  // With an error_code, a failed removal is not thrown out of the destructor, which would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const auto file = path_ / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
