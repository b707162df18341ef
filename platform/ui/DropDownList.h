#pragma once
// A drop-down list control as the program's code sees it: items are labels
// in the order added, and at most one is selected.
#include <string>

namespace platform {

class DropDownList {
 public:
  virtual ~DropDownList() = default;
  // Appends `label` as the last item and gives its index.
  virtual int Add(const std::u16string& label) = 0;
  // Selects item `index`; -1 (or an index past the end) selects nothing.
  virtual void Select(int index) = 0;
  // The index of the selected item, or -1 when none is.
  virtual int Selected() const = 0;
  virtual int Count() const = 0;
};

}  // namespace platform
