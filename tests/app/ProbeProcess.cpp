#include "tests/app/ProbeProcess.h"

#include "platform/ProgramFolder.h"
#include "tests/app/ProbeProtocol.h"
#include "tests/support/ChildProgram.h"

namespace orvex {

ProbeProcess::ProbeProcess(const std::u16string& argumentText)
    : ProbeProcess(SiblingProgram("gui_instance_probe"), argumentText) {}

ProbeProcess::ProbeProcess(const std::filesystem::path& program, const std::u16string& argumentText)
    : close_(ProbeCloseEventName(argumentText)) {
  platform::PipeEnd writeEnd, errorEnd;
  if (!platform::CreateOutputPipe(output_, writeEnd).Succeeded() ||
      !platform::DuplicatePipeEnd(writeEnd, errorEnd).Succeeded())
    return;
  std::u16string command = ProbeCommandLine(program.u16string(), argumentText);
  started_ = child_.Start(command, platform::ProgramFolder(), writeEnd, errorEnd).Succeeded();
  writeEnd.Close();
  errorEnd.Close();
  if (started_) reader_ = std::thread([this] { Read(); });
}

ProbeProcess::~ProbeProcess() {
  CloseWindow();
  child_.WaitForExit(static_cast<std::uint32_t>(std::chrono::milliseconds(kProbePatience).count()));
  if (reader_.joinable()) reader_.join();
}

// Reads up to the probe's last report. Not up to the end of the output:
// under wine the first program of a session that opens a window starts the
// desktop process, which inherits that program's output handles and keeps
// them open for the rest of the session.
void ProbeProcess::Read() {
  // A block may stop in mid-line; the rest waits here for the next one.
  std::string pending;
  char block[512];
  bool last = false;
  for (std::size_t got; !last && (got = output_.Read(block, sizeof block)) != 0;) {
    pending.append(block, got);
    for (std::size_t end; (end = pending.find('\n')) != pending.npos; pending.erase(0, end + 1)) {
      std::string line = pending.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      last = line == "ended";
      std::lock_guard lock(mutex_);
      lines_.push_back(std::move(line));
      changed_.notify_all();
    }
  }
  std::lock_guard lock(mutex_);
  // Also reached when the pipe closes without a last report.
  ended_ = true;
  changed_.notify_all();
}

std::optional<std::string> ProbeProcess::WaitFor(const std::string& word) {
  const std::string prefix = word + " ";
  std::optional<std::string> rest;
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, kProbePatience, [&] {
    // Searches from the first line, so earlier reports count: "window 42" gives "42".
    for (const std::string& line : lines_) {
      if (line.starts_with(prefix) || line == word) {
        rest = line.size() > prefix.size() ? line.substr(prefix.size()) : std::string();
        return true;
      }
    }
    return ended_;
  });
  return rest;
}

bool ProbeProcess::WaitForEnd() {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kProbePatience, [&] { return ended_; });
}

void ProbeProcess::CloseWindow() { close_.Set(); }

std::vector<std::string> ProbeProcess::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool ProbeProcess::Reported(const std::string& word, const std::string& rest) const {
  std::lock_guard lock(mutex_);
  for (const std::string& line : lines_)
    if (line == word + " " + rest) return true;
  return false;
}

}  // namespace orvex
