#include "driverlauncher/ScriptSearch.h"

#include "driverlauncher/ScriptCommandLine.h"

namespace orvex::driverlauncher {
namespace {

using platform::StartResult;

// The system's classic path limit: a candidate this long or longer could
// not be opened by the usual file functions, so the search ends there.
constexpr std::size_t kMaxPath = 260;

bool IsSlash(char16_t c) { return c == u'\\' || c == u'/'; }

// A network share (\\server\share) may be unreachable for a moment or for
// this user only; the search goes on past it rather than giving up.
bool IsNetworkPath(const std::u16string& path) { return path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1]); }

StartResult Attempt(ScriptHost& host, const std::u16string& path, const std::u16string& commandLine) {
  if (!host.Exists(path)) return StartResult::NotFound;
  return host.Start(path, commandLine);
}

}  // namespace

bool StartScriptFromSearch(ScriptHost& host, const SearchPath& searchPath, const std::u16string& commandLine) {
  // The script's name has no folder part: name the current folder
  // explicitly, so it is always the first place looked at.
  const StartResult first = Attempt(host, u".\\" + std::u16string(kScriptName), commandLine);
  if (first != StartResult::NotFound) return first == StartResult::Started;
  if (!searchPath.value) return false;

  // Elements are taken as they stand: no quoting, and an empty one (leading,
  // doubled or trailing separator) becomes "\", the current drive's root.
  const std::u16string& value = *searchPath.value;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = value.find(searchPath.separator, begin);
    std::u16string candidate = value.substr(begin, end == std::u16string::npos ? end : end - begin);
    if (candidate.empty() || !IsSlash(candidate.back())) candidate += u'\\';
    if (candidate.size() + kScriptName.size() >= kMaxPath) return false;
    candidate += kScriptName;

    const StartResult result = Attempt(host, candidate, commandLine);
    if (result == StartResult::Started) return true;
    if (result == StartResult::Failed && !IsNetworkPath(candidate)) return false;
    if (end == std::u16string::npos) return false;
    begin = end + 1;
  }
}

}  // namespace orvex::driverlauncher
