#include "platform/ScriptProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>

#include <cerrno>
#include <vector>

#include "platform/posix/NativePath.h"
#include "platform/posix/UniqueFd.h"
#include "platform/posix/Utf8.h"

extern char** environ;

namespace platform {
namespace {

constexpr char kShell[] = "/bin/sh";

// Whether /bin/sh could read the script. Opened without blocking so that a
// FIFO under the script's name cannot stall the program.
StartResult CheckScript(const std::string& script) {
  posix::UniqueFd file(open(script.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!file) return errno == ENOENT || errno == ENOTDIR ? StartResult::NotFound : StartResult::Failed;
  struct stat info {};
  if (fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return StartResult::Failed;
  return StartResult::Started;
}

std::vector<std::string> WordsAfterTheFirst(const std::string& line) {
  std::vector<std::string> words;
  std::size_t begin = line.find_first_not_of(" \t");
  begin = line.find_first_of(" \t", begin);  // past the script's name
  while ((begin = line.find_first_not_of(" \t", begin)) != std::string::npos) {
    const std::size_t end = line.find_first_of(" \t", begin);
    words.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    begin = end;
  }
  return words;
}

}  // namespace

StartResult StartScript(const std::u16string& path, const std::u16string& commandLine) {
  const std::string script = posix::NativePath(path);
  if (const StartResult check = CheckScript(script); check != StartResult::Started) return check;

  std::vector<std::string> words = {"sh", script};
  for (std::string& word : WordsAfterTheFirst(posix::WideToUtf8(commandLine))) words.push_back(std::move(word));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // Not waited for: when this program ends, the script runs on alone in
  // the same terminal and the system adopts it.
  pid_t child = 0;
  return posix_spawn(&child, kShell, nullptr, nullptr, argv.data(), environ) == 0 ? StartResult::Started
                                                                                  : StartResult::Failed;
}

}  // namespace platform
