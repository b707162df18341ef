// Dialog templates, read field by field as the font scaler and the in-memory
// window system read them: header, font, and the control records one by one.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ui/model/DialogTemplate.h"

namespace orvex {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  (void)platform::ReadTemplateFont(bytes);
  (void)platform::ReadDialogHeader(bytes);
  (void)platform::ReadDialogTemplate(bytes);
  auto item = platform::FirstDialogItem(bytes);
  while (item && *item < size) {
    (void)platform::ReadDialogItem(bytes, *item);
    const auto next = platform::NextDialogItem(bytes, *item);
    if (next && *next <= *item) __builtin_trap();  // a walk that does not advance never ends
    item = next;
  }
  return 0;
}

}  // namespace orvex
