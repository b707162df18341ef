#pragma once
// One run of the probe program (GuiInstanceProbe.cpp) as a separate
// process: started with an argument text, its report lines collected as
// they come, its window closed through its close event.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/NamedEvent.h"
#include "platform/Pipe.h"

namespace orvex {

inline constexpr std::chrono::seconds kProbePatience{60};

class ProbeProcess {
 public:
  explicit ProbeProcess(const std::u16string& argumentText);
  // Another program that reports and closes as the probe does (the name
  // squatter, NameSquatter.cpp).
  ProbeProcess(const std::filesystem::path& program, const std::u16string& argumentText);
  // Closes the probe's window, if it has one, and waits for its end.
  ~ProbeProcess();
  ProbeProcess(const ProbeProcess&) = delete;
  ProbeProcess& operator=(const ProbeProcess&) = delete;

  bool Started() const { return started_; }
  // Waits for a report line starting with `word` and a blank; gives the
  // rest of it, or nothing when none came.
  std::optional<std::string> WaitFor(const std::string& word);
  // Waits for the probe's end; true when it ended.
  bool WaitForEnd();
  void CloseWindow();
  std::vector<std::string> Lines() const;
  // Whether a line `word rest` has come (without waiting).
  bool Reported(const std::string& word, const std::string& rest) const;

 private:
  void Read();

  platform::NamedEvent close_;
  platform::ChildProcess child_;
  platform::PipeEnd output_;
  bool started_ = false;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  bool ended_ = false;
  std::thread reader_;
};

// The command line that starts `program` with exactly `argumentText` as
// the text after its name (platform-specific quoting).
std::u16string ProbeCommandLine(const std::u16string& program, const std::u16string& argumentText);

}  // namespace orvex
