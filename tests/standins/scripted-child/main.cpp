// A stand-in for the OpenVPN executable in tests and benchmarks. It takes
// the command line the program gives OpenVPN (--service EVENT 0 --config
// FILE), plays FILE as a script of output (see ChildScript.h) and ends as
// soon as the exit event EVENT is set, whatever it is doing (unless the
// script floods).
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/NamedEvent.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardOutput.h"
#include "tests/standins/scripted-child/ChildScript.h"

namespace {

constexpr std::uint32_t kLongestScript = 16 * 1024 * 1024;

// The event an end through the exit event sets first (onexit); once set it
// is never destroyed, as the watcher may be using it.
std::atomic<platform::NamedEvent*> toldOfExit{nullptr};

[[noreturn]] void EndByExitEvent() {
  if (platform::NamedEvent* told = toldOfExit.load()) told->Set();
  std::_Exit(0);
}

std::u16string ArgumentAfter(const std::vector<std::u16string>& arguments, std::u16string_view option) {
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i)
    if (arguments[i] == option) return arguments[i + 1];
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::u16string> arguments = platform::ProgramArguments(argc, argv);
  const std::u16string eventName = ArgumentAfter(arguments, u"--service");
  const std::u16string config = ArgumentAfter(arguments, u"--config");

  // Ends with _Exit on every path: the watcher may still be waiting on the
  // event, which must therefore never be destroyed.
  std::optional<platform::NamedEvent> exitEvent;
  static std::atomic<bool> watching{true};
  if (!eventName.empty()) {
    exitEvent.emplace(eventName);
    std::thread([&exitEvent] {
      exitEvent->Wait(platform::kWaitForever);
      if (watching.load()) EndByExitEvent();
    }).detach();
  }

  std::string script;
  if (!platform::ReadWholeFile(config, kLongestScript, script).Succeeded()) {
    platform::WriteStandardOutput("Options error: Error opening configuration file: " + platform::WideToNarrow(config) +
                                  "\n");
    std::_Exit(1);
  }
  const ChildActions actions{
      platform::WriteStandardOutput,
      platform::WriteStandardError,
      platform::CloseStandardOutputs,
      [&exitEvent] {
        if (!exitEvent) return;
        exitEvent->Wait(platform::kWaitForever);
        EndByExitEvent();
      },
      [](std::string_view name) {
        const platform::NamedEvent go(platform::NarrowToWide(name));
        go.Wait(platform::kWaitForever);
      },
      [] { watching.store(false); },
      [&exitEvent] { return exitEvent && exitEvent->Wait(0); },
      [](std::string_view name) { toldOfExit.store(new platform::NamedEvent(platform::NarrowToWide(name))); },
  };
  std::_Exit(RunChildScript(script, actions));
}
