#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/UniqueFd.h"
#include "tests/support/ChildProgram.h"

ChildRun RunChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  platform::posix::UniqueFd readEnd(ends[0]);
  platform::posix::UniqueFd writeEnd(ends[1]);

  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, readEnd.Get());
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  writeEnd.Reset();
  if (spawned != 0) return {};

  ChildRun run;
  char buffer[512];
  ssize_t got;
  while ((got = read(readEnd.Get(), buffer, sizeof buffer)) > 0)
    run.output.append(buffer, static_cast<std::size_t>(got));
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
