#include "platform/posix/ElevatedCommand.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

int RunToEnd(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ElevatedCommand, StartsWithPkexec) {
  const auto command = platform::posix::ElevatedCommand("/home/u", "/opt/driverlauncher", {"one"});
  ASSERT_FALSE(command.empty());
  EXPECT_EQ(command.front(), "pkexec");
  EXPECT_EQ(command.back(), "one");
}

// What pkexec runs, run here without it: the program must start in the
// caller's folder and get every argument unchanged, whatever the shell
// would make of it as text.
TEST(ElevatedCommand, RunsTheProgramInTheFolderWithItsArguments) {
  TempFolder scratch;
  const std::filesystem::path folder = scratch.Path() / "it's a \"folder\" $HOME";
  std::filesystem::create_directory(folder);
  const std::vector<std::string> arguments = {
      "-c", "pwd > where.txt; printf '[%s]' \"$@\" > args.txt", "zero", "a b", "$HOME", "`id`;x", "-e", ""};

  auto command = platform::posix::ElevatedCommand(folder.string(), "/bin/sh", arguments);
  command.erase(command.begin());  // no pkexec in a test
  ASSERT_EQ(RunToEnd(command), 0);

  const std::string inner = folder.filename().string() + "/";
  EXPECT_EQ(scratch.Read(inner + "where.txt"), folder.string() + "\n");
  EXPECT_EQ(scratch.Read(inner + "args.txt"), "[a b][$HOME][`id`;x][-e][]");
}

}  // namespace
