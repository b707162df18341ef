// Loading a language file of the largest size the program accepts, next to
// merely reading the same file.
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/Timing.h"
#include "platform/Files.h"
#include "text/LanguageTable.h"

namespace orvex {

int Main() {
  const auto folder = std::filesystem::temp_directory_path() / "orvex-bench-language";
  std::filesystem::create_directories(folder);
  std::string content;
  for (int id = 0; content.size() < LanguageTable::kMaxFileSize - 200; ++id)
    content += std::to_string(190 + id % 147) +
               "=Verbindung \xC3\xBC"
               "ber den Server %s\\r\\n wird aufgebaut\r\n";
  content.resize(LanguageTable::kMaxFileSize, '#');
  std::ofstream(folder / "default.lang", std::ios::binary).write(content.data(), std::streamsize(content.size()));

  const std::u16string wideFolder = folder.u16string();
  LanguageTable table;
  const double load = MedianMilliseconds(51, [&] { table.LoadFromFolder(wideFolder); });
  std::string bytes;
  const double read = MedianMilliseconds(
      51, [&] { (void)platform::ReadWholeFile(wideFolder + u"\\default.lang", LanguageTable::kMaxFileSize, bytes); });
  std::printf("language file of %zu bytes\n", content.size());
  PrintComparison("LanguageTable::LoadFromFolder", load, "read the file only", read);
  std::filesystem::remove_all(folder);
  return 0;
}

}  // namespace orvex

int main() { return orvex::Main(); }
