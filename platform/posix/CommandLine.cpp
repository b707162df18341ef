/*
 * Splits a line in one pass over a single position: the program word is taken first under its own
 * simpler quote rule, then each round of a loop takes one further argument. The result is never
 * empty, since an empty line still gives one empty program word.
 */
#include "platform/posix/CommandLine.h"

namespace platform::posix {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> arguments;
  std::size_t at = 0;

  std::u16string program;
  if (at < line.size() && line[at] == u'"') {
    const std::size_t close = line.find(u'"', at + 1);
    program = line.substr(at + 1, close == line.npos ? line.npos : close - at - 1);
    at = close == line.npos ? line.size() : close + 1;
  } else {
    while (at < line.size() && !IsBlank(line[at])) program += line[at++];
  }
  arguments.push_back(std::move(program));

  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    std::u16string argument;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      std::size_t backslashes = 0;
      while (at < line.size() && line[at] == u'\\') ++backslashes, ++at;
      if (at < line.size() && line[at] == u'"') {
        // Five backslashes before a quote add two, and the odd one left makes the quote literal;
        // four also add two, but the quote then opens or closes a quoted part.
        argument.append(backslashes / 2, u'\\');
        if (backslashes % 2 == 1) {
          argument += u'"';
        } else if (quoted && at + 1 < line.size() && line[at + 1] == u'"') {
          argument += u'"';
          ++at;
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        argument.append(backslashes, u'\\');
        if (at < line.size() && (quoted || !IsBlank(line[at]))) argument += line[at++];
      }
    }
    // Added even when empty, so a bare pair of quotes gives an empty argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

}  // namespace platform::posix
