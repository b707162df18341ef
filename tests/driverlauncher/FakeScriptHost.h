#pragma once
// A file system and process starter in memory: records every path the
// launcher looks at and every script it starts.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "driverlauncher/ScriptSearch.h"

namespace orvex {

class FakeScriptHost : public driverlauncher::ScriptHost {
 public:
  struct StartCall {
    std::u16string path;
    std::u16string commandLine;
  };

  // `files`: paths under which something exists. `results`: what starting
  // one of them gives; Started for those not named.
  FakeScriptHost(std::vector<std::u16string> files, std::map<std::u16string, platform::StartResult> results = {})
      : files_(files.begin(), files.end()), results_(std::move(results)) {}

  bool Exists(const std::u16string& path) override {
    probes.push_back(path);
    return files_.contains(path);
  }

  platform::StartResult Start(const std::u16string& path, const std::u16string& commandLine) override {
    starts.push_back({path, commandLine});
    const auto found = results_.find(path);
    const auto result = found == results_.end() ? platform::StartResult::Started : found->second;
    if (result == platform::StartResult::Started) started = path;
    return result;
  }

  std::vector<std::u16string> StartedPaths() const {
    std::vector<std::u16string> paths;
    for (const StartCall& call : starts) paths.push_back(call.path);
    return paths;
  }

  std::vector<std::u16string> probes;
  std::vector<StartCall> starts;
  std::optional<std::u16string> started;

 private:
  std::set<std::u16string> files_;
  std::map<std::u16string, platform::StartResult> results_;
};

}  // namespace orvex
