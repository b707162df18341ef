#pragma once
// Where a window system finds the dialog templates it builds dialogs from
// (on Windows: the program's resource section).
#include <cstdint>
#include <span>

namespace platform::ui {

class ResourceModule {
 public:
  // The bytes of dialog template `id`, valid for the whole run; empty when
  // there is no such template.
  virtual std::span<const std::uint8_t> DialogTemplate(int id) const = 0;

 protected:
  ~ResourceModule() = default;
};

}  // namespace platform::ui
