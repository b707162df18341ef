#include "tests/standins/scripted-child/ChildScript.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      bytes += text[i];
      continue;
    }
    const char code = text[++i];
    if (code == 'r') {
      bytes += '\r';
    } else if (code == 'n') {
      bytes += '\n';
    } else if (code == 't') {
      bytes += '\t';
    } else if (code == 'x' && i + 2 < text.size()) {
      bytes += static_cast<char>(std::strtol(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
      i += 2;
    } else {
      bytes += code;
    }
  }
  return bytes;
}

// Splits "word rest" at the first blank.
std::string_view TakeWord(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view word = line.substr(0, blank);
  line = blank == line.npos ? std::string_view() : line.substr(blank + 1);
  return word;
}

long Number(std::string_view word) { return std::strtol(std::string(word).c_str(), nullptr, 10); }

void WriteLines(long count, long size, const ChildActions& actions) {
  constexpr std::size_t kChunk = 64 * 1024;
  std::string line(static_cast<std::size_t>(size > 1 ? size - 1 : 0), 'x');
  line += '\n';
  std::string chunk;
  chunk.reserve(kChunk + line.size());
  for (long i = 0; i < count; ++i) {
    chunk += line;
    if (chunk.size() >= kChunk) {
      actions.write(chunk);
      chunk.clear();
    }
  }
  actions.write(chunk);
}

}  // namespace

int RunChildScript(std::string_view script, const ChildActions& actions) {
  std::string pending;
  auto flush = [&] {
    if (!pending.empty()) actions.write(pending);
    pending.clear();
  };
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    std::string_view line = script.substr(0, end);
    script = end == script.npos ? std::string_view() : script.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;

    const std::string_view command = TakeWord(line);
    if (command == "put") {
      pending += Unescape(line);
    } else if (command == "putn") {
      const long count = Number(TakeWord(line));
      const std::string text = Unescape(line);
      for (long i = 0; i < count; ++i) pending += text;
    } else if (command == "flush") {
      flush();
    } else if (command == "lines") {
      flush();
      const long count = Number(TakeWord(line));
      WriteLines(count, Number(line), actions);
    } else if (command == "loop") {
      flush();
      const std::string text = Unescape(line);
      while (actions.write(text)) {
      }
      return 1;
    } else if (command == "tick") {
      flush();
      const auto interval = std::chrono::milliseconds(Number(TakeWord(line)));
      const std::string text = Unescape(line);
      while (actions.write(text)) std::this_thread::sleep_for(interval);
      return 1;
    } else if (command == "flood") {
      flush();
      const std::string text = Unescape(line);
      actions.stopWatchingExitEvent();
      while (!actions.exitEventSet()) {
        if (!actions.write(text)) return 1;
      }
      return 0;
    } else if (command == "err") {
      flush();
      actions.writeError(Unescape(line));
    } else if (command == "close") {
      flush();
      actions.closeOutputs();
    } else if (command == "await") {
      flush();
      actions.waitForNamedEvent(line);
    } else if (command == "onexit") {
      actions.tellExitTo(line);
    } else if (command == "deaf") {
      actions.stopWatchingExitEvent();
    } else if (command == "wait") {
      flush();
      actions.waitForExitEvent();
    } else if (command == "exit") {
      flush();
      return static_cast<int>(Number(line));
    } else {
      actions.write("scripted child: cannot run \"" + std::string(command) + "\"\n");
      return 2;
    }
  }
  flush();
  return 0;
}
