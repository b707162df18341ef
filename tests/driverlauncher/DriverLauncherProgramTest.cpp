// The real program: started in a folder that holds driver.bat, it starts
// the script there with its first argument and ends with 0 while the
// script still runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/driverlauncher/LauncherProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

namespace orvex {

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

// What a folder holds, for the message of a failed wait.
std::string Listing(const std::filesystem::path& folder) {
  std::string names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names += " \"" + entry.path().filename().string() + "\"";
  return error ? "(cannot be listed: " + error.message() + ")" : names.empty() ? "nothing" : names;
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

  ASSERT_TRUE(WaitForFile(folder.Path() / "args.txt")) << "the folder holds " << Listing(folder.Path());
  // The script renames its record into place once written, but wine's
  // command interpreter may show the name before the bytes: wait for them.
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (folder.Read("args.txt").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(FirstLine(folder.Read("args.txt")), GetParam().received);
}

INSTANTIATE_TEST_SUITE_P(Cases, DriverLauncherProgramTest,
                         testing::Values(ProgramCase{"OneArgument", {"one"}, "[one][]"},
                                         ProgramCase{"ArgumentWithABlankBecomesTwo", {"a b"}, "[a][b]"},
                                         ProgramCase{"OnlyTheFirstOfTwo", {"one", "two"}, "[one][]"},
                                         ProgramCase{"NoArgument", {}, "[][]"}),
                         CaseName());

// The runs a recording script made, once the probe run is among them. A
// script that an earlier launcher started was started before the probe's
// launcher even began, so its line comes first.
std::vector<std::string> RunsUpToTheProbe(const std::filesystem::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  std::vector<std::string> runs;
  while (std::find(runs.begin(), runs.end(), "[probe]") == runs.end()) {
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(10ms);
    runs.clear();
    std::ifstream in(folder / "runs.txt");
    for (std::string line; std::getline(in, line);) runs.push_back(line.substr(0, line.find('\r')));
  }
  return runs;
}

TEST(DriverLauncherProgram, WithoutAScriptInTheCurrentFolderOrPathStartsNothingAndEndsWithZero) {
  if (!LauncherRunsUnattended()) GTEST_SKIP() << "only root runs driverlauncher without asking for a password";
  TempFolder current;
  TempFolder own;  // the launcher's own folder, which is not searched
  const std::filesystem::path launcher = own.Path() / LauncherProgram().filename();
  std::filesystem::copy_file(LauncherProgram(), launcher);
  WriteRecordingScript(own.Path());

  EXPECT_EQ(RunLauncher(current.Path(), {"one"}, kLimit, launcher), 0);
  ASSERT_EQ(RunLauncher(own.Path(), {"probe"}, kLimit, launcher), 0);
  EXPECT_EQ(RunsUpToTheProbe(own.Path()), std::vector<std::string>{"[probe]"});
}

TEST(DriverLauncherProgram, RefusedArgumentStartsNothingAndEndsWithZero) {
  if (!LauncherRunsUnattended()) GTEST_SKIP() << "only root runs driverlauncher without asking for a password";
  TempFolder folder;
  WriteRecordingScript(folder.Path());

  EXPECT_EQ(RunLauncher(folder.Path(), {"one & two"}, kLimit), 0);
  ASSERT_EQ(RunLauncher(folder.Path(), {"probe"}, kLimit), 0);
  EXPECT_EQ(RunsUpToTheProbe(folder.Path()), std::vector<std::string>{"[probe]"});
}

}  // namespace

}  // namespace orvex
