#include "tests/support/ShortcutFiles.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "platform/CodePage.h"
#include "platform/posix/NativePath.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// A lone backslash at the end stays, and an unknown escape yields the character after it.
std::string Unescape(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    out += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next == 's' ? ' ' : next;
  }
  return out;
}

// The Exec words: each quoted one with its backslash escapes undone, "%%"
// read as '%'.
std::vector<std::string> ExecWords(const std::string& exec) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < exec.size();) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (exec[i] == '"') {
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size())
          ++i;
        else if (exec[i] == '%' && i + 1 < exec.size() && exec[i + 1] == '%')
          ++i;
        word += exec[i];
      }
      ++i;
    } else {
      for (; i < exec.size() && exec[i] != ' '; ++i) word += exec[i];
    }
    words.push_back(word);
  }
  return words;
}

}  // namespace

struct ScratchSpecialFolders::Saved {
  TempFolder folder;
  // An empty optional marks a variable that was unset, which differs from one set to nothing.
  std::map<std::string, std::optional<std::string>> before;
};

ScratchSpecialFolders::ScratchSpecialFolders() : saved_(std::make_unique<Saved>()) {
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    saved_->before[variable] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  const std::string root = saved_->folder.Path().string();
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
}

ScratchSpecialFolders::~ScratchSpecialFolders() {
  for (const auto& [variable, value] : saved_->before) {
    if (value)
      setenv(variable.c_str(), value->c_str(), 1);
    else
      unsetenv(variable.c_str());
  }
}

std::u16string ScratchSpecialFolders::Expected(platform::SpecialFolder folder) const {
  const std::string root = saved_->folder.Path().string();
  return platform::Utf8ToWide(folder == platform::SpecialFolder::Programs ? root + "/data/applications"
                                                                          : root + "/home/Desktop");
}

std::u16string ScratchSpecialFolders::FileName(const std::u16string& stem) { return stem + u".desktop"; }

std::u16string RunningProgramPath() {
  char path[4096];
  // readlink adds no terminating zero, so the length bounds the text.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? platform::Utf8ToWide(std::string(path, static_cast<std::size_t>(length))) : std::u16string();
}

std::optional<ShortcutFields> ReadShortcut(const std::u16string& path) {
  std::ifstream in(platform::posix::NativePath(path));
  std::string line;
  if (!std::getline(in, line) || line != "[Desktop Entry]") return std::nullopt;
  std::map<std::string, std::string> values;
  while (std::getline(in, line)) {
    // Splits at the first '=', so a value may hold more of them; a repeated key keeps its last
    // value.
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = Unescape(line.substr(equals + 1));
  }
  if (values["Type"] != "Application" || !values.contains("Name")) return std::nullopt;
  const std::vector<std::string> words = ExecWords(values["Exec"]);
  // The target and at most one argument string.
  if (words.empty() || words.size() > 2) return std::nullopt;
  ShortcutFields fields;
  fields.target = platform::Utf8ToWide(words[0]);
  fields.arguments = words.size() == 2 ? platform::Utf8ToWide(words[1]) : std::u16string();
  fields.workingFolder = platform::Utf8ToWide(values["Path"]);
  fields.iconFile = platform::Utf8ToWide(values["Icon"]);
  fields.iconIndex = 0;
  fields.description = platform::Utf8ToWide(values["Comment"]);
  return fields;
}
