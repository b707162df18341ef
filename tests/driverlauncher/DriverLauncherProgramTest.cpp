// The real program: started in a folder that holds driver.bat, it starts
// the script there with its first argument and ends with 0 while the
// script still runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/driverlauncher/LauncherProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 30s;

// The script runs on its own; all a test can do is look for what it wrote.
bool WaitForFile(const std::filesystem::path& file) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// Lets a started script finish and waits for it, so that it neither runs on
// forever nor writes into a folder being removed.
class ScriptRelease {
 public:
  explicit ScriptRelease(const TempFolder& folder) : folder_(folder) {}
  ~ScriptRelease() {
    folder_.Write("release", "");
    WaitForFile(folder_.Path() / "done.txt");
  }

 private:
  const TempFolder& folder_;
};

struct ProgramCase : NamedCase {
  std::vector<std::string> arguments;
  std::string received;  // what the script wrote: "[first][second]"
};

class DriverLauncherProgramTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(DriverLauncherProgramTest, StartsTheScriptInTheCurrentFolderAndEndsFirst) {
  if (!LauncherRunsUnattended()) GTEST_SKIP() << "only root runs driverlauncher without asking for a password";
  TempFolder folder;
  WriteDriverScript(folder.Path());

  // The script cannot finish before it is released below, so the program
  // ends within the limit only if it does not wait for the script.
  const std::optional<int> exitCode = RunLauncher(folder.Path(), GetParam().arguments, kLimit);
  ScriptRelease release(folder);
  ASSERT_EQ(exitCode, 0);

  ASSERT_TRUE(WaitForFile(folder.Path() / "args.txt"));
  EXPECT_EQ(FirstLine(folder.Read("args.txt")), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverLauncherProgramTest,
                         testing::Values(ProgramCase{"OneArgument", {"one"}, "[one][]"},
                                         ProgramCase{"ArgumentWithABlankBecomesTwo", {"a b"}, "[a][b]"},
                                         ProgramCase{"OnlyTheFirstOfTwo", {"one", "two"}, "[one][]"},
                                         ProgramCase{"NoArgument", {}, "[][]"}),
                         CaseName());

TEST(DriverLauncherProgram, WithoutAScriptEndsWithZero) {
  if (!LauncherRunsUnattended()) GTEST_SKIP() << "only root runs driverlauncher without asking for a password";
  TempFolder folder;
  EXPECT_EQ(RunLauncher(folder.Path(), {"one"}, kLimit), 0);
}

TEST(DriverLauncherProgram, RefusedArgumentEndsWithZero) {
  if (!LauncherRunsUnattended()) GTEST_SKIP() << "only root runs driverlauncher without asking for a password";
  TempFolder folder;
  EXPECT_EQ(RunLauncher(folder.Path(), {"one & two"}, kLimit), 0);
}

}  // namespace
