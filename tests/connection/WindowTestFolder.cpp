#include "tests/connection/WindowTestFolder.h"

#include <fstream>

#include "platform/CodePage.h"

namespace orvex {

void WindowTestFolder::WriteConnection(std::string_view script) const {
  child_.WriteScript("#Orvex Customized 10.0.0.1 993\r\n" + std::string(script));
  WriteFile(Name() + u".pass",
            platform::WideToNarrow(std::u16string(kUser) + u"\r\n" + std::u16string(kPassword) + u"\r\n"));
}

void WindowTestFolder::WriteFile(const std::u16string& name, std::string_view bytes) const {
  // Binary mode keeps line ends as given; an existing file is replaced.
  std::ofstream out(std::filesystem::path(Folder()) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool WindowTestFolder::HasFile(const std::u16string& name) const {
  return std::filesystem::exists(std::filesystem::path(Folder()) / name);
}

}  // namespace orvex
