#pragma once
// A drop-down list that only remembers what it was given.
#include <string>
#include <vector>

#include "platform/ui/DropDownList.h"

namespace orvex {

class FakeDropDownList : public platform::DropDownList {
 public:
  int Add(const std::u16string& label) override {
    items.push_back(label);
    return Count() - 1;
  }
  // An index with no item leaves -1, nothing selected.
  void Select(int index) override { selected = index >= 0 && index < Count() ? index : -1; }
  int Selected() const override { return selected; }
  int Count() const override { return static_cast<int>(items.size()); }

  std::vector<std::u16string> items;
  int selected = -1;
};

}  // namespace orvex
