#pragma once
// The name squatter (NameSquatter.cpp) as a test holds it: started for a
// kind of name and a connection, holding its names until released.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/ProbeProcess.h"

namespace orvex {

class Squatter {
 public:
  // `kind` as NameSquatter.cpp lists them.
  Squatter(const std::filesystem::path& program, const std::string& kind, const std::u16string& connectionName)
      : process_(program, std::u16string(kind.begin(), kind.end()) + u" " + connectionName) {}

  // Waits until it holds what it was asked to; false when it could not.
  bool Ready() { return process_.WaitFor("ready").has_value(); }
  // Its window's handle, for the kinds with a window.
  std::optional<std::string> Window() { return process_.WaitFor("window"); }
  // Lets go of its names and gives its report, including a "notice" line
  // for every notice its window got until then.
  std::vector<std::string> Release() {
    process_.CloseWindow();
    EXPECT_TRUE(process_.WaitForEnd());
    return process_.Lines();
  }

 private:
  ProbeProcess process_;
};

}  // namespace orvex
