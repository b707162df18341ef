// The language file: whatever a site or a user puts beside the program as
// default.lang. Every text it gives is then used as the program uses texts:
// wide, narrow, and as a format with the arguments the callers pass.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/LanguageTable.h"
#include "text/Texts.h"

namespace orvex {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > LanguageTable::kMaxFileSize) return 0;  // never read: the file is ignored whole
  LanguageTable table;
  table.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  BindLanguageTable(&table);
  for (StringId id = 190; id <= 336; ++id) {
    (void)LoadText(id);
    (void)LoadTextA(id);
    (void)FormatText(id, u"My VPN", 993, u"C:\\Program Files\\Orvex", u"alice");
    (void)FormatTextA(id, "Auto", "10.0.0.1", 993, "alice");
  }
  (void)LoadText(65535);
  BindLanguageTable(nullptr);
  return 0;
}

}  // namespace orvex
