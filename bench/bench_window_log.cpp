// The connection log of a long session and of a flood, on each window system
// of the build, printed side by side.
//
// Sessions: lines of about 100 bytes, each handed to the connection window
// from another thread, as the runner's reader thread hands them over. For
// each session length: the output-line handler's own cost per line (what
// the reader waits for), and the whole run until the log box holds
// every line. A handler that costs the same however long the log is keeps
// the cost per line flat. Next to it, the same text put into the log box at
// once (one SetText): what the text alone costs the control.
//
// Flood: the scripted child writes a million lines of 80 bytes and the
// runner delivers them to a shown connection window after Connect, until
// the window shows Disconnected; next to it, the same child read by a
// detached runner, which delivers nothing.
//
//   bench_window_log [headless|win32] [--hidden] [--flood LINES] [LINES...]
// The Linux build has the in-memory window system only; the Windows build
// runs both (the real edit control needs a display). --hidden hides the
// window during the sessions, as it is while connected. LINES are other
// session lengths; --flood 0 leaves the flood out.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/BenchWindow.h"
#include "bench/PeakMemory.h"
#include "connection/OpenVpnRunner.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using Clock = std::chrono::steady_clock;

constexpr long kFloodLineBytes = 80;
const std::vector<long> kSessions{10'000, 50'000, 100'000, 200'000};

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string OutputLine(long number) {
  char line[128];
  std::snprintf(line, sizeof line,
                "Sat Jan  6 12:00:00 2024 us=%06ld TLS: tls_multi_process: initial untrusted session promoted, %07ld",
                number % 1000000, number);
  return line;
}

// A program folder of its own, gone at the end.
class BenchFolder {
 public:
  explicit BenchFolder(const char* name) : path_(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~BenchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }

 private:
  std::filesystem::path path_;
};

struct SessionFigures {
  double handlerMs = 0;
  double wholeMs = 0;
  double setTextMs = 0;
  std::size_t characters = 0;
};

SessionFigures Session(const BenchWindowSystem& system, long lines, bool hidden) {
  const BenchFolder folder("orvex-bench-window-log");
  BenchWindow window(system, folder.Path(), u"Bench");
  if (hidden) window.Window().Hide();
  const ui::Window log = window.LogBox();
  std::size_t characters = log.Text().size();

  SessionFigures figures;
  const auto start = Clock::now();
  for (long i = 0; i < lines; ++i) {
    // A line a read, as a child that writes slowly gives them.
    const std::string line = OutputLine(i);
    const std::string_view view = line;
    window.DeliverLines({&view, 1});
    characters += line.size() + 2;
  }
  figures.handlerMs = MillisecondsSince(start);
  window.WaitForLogLength(characters);
  figures.wholeMs = MillisecondsSince(start);

  const std::u16string text = log.Text();
  figures.characters = text.size();
  log.SetText(u"");
  const auto setStart = Clock::now();
  log.SetText(text);
  figures.setTextMs = MillisecondsSince(setStart);
  return figures;
}

// Set when the runner that holds the sink has been released: its reader
// has read the child's output to the end.
struct Released {
  std::mutex mutex;
  std::condition_variable changed;
  bool done = false;
};

class SignallingSink final : public RunnerSink {
 public:
  explicit SignallingSink(std::shared_ptr<Released> released) : released_(std::move(released)) {}
  ~SignallingSink() override {
    std::lock_guard lock(released_->mutex);
    released_->done = true;
    released_->changed.notify_all();
  }
  void OnLines(std::span<const std::string_view>) override {}
  void OnEnded() override {}

 private:
  std::shared_ptr<Released> released_;
};

class FloodFolder : public BenchFolder {
 public:
  explicit FloodFolder(long lines) : BenchFolder("orvex-bench-window-flood") {
    std::filesystem::copy_file(ORVEX_SCRIPTED_CHILD, Path() / "openorvex.exe");
    Write("Flood.ovpn", "#Orvex Customized 10.0.0.1 993\r\nlines " + std::to_string(lines) + " " +
                            std::to_string(kFloodLineBytes) + "\nexit 0\n");
    Write("Flood.pass", "alice\r\nPw.s3cret-42\r\n");
  }
  std::u16string ExitEvent() const { return FormatText(TextId::ExitEventName, u"Flood"); }
  std::u16string CommandLine() const {
    return FormatText(TextId::OpenVpnCommandLine, Path().u16string(), ExitEvent(), u"Flood");
  }
};

// From Start to the release of the runner.
double DetachedFlood(const FloodFolder& folder) {
  auto released = std::make_shared<Released>();
  auto runner = OpenVpnRunner::Create(std::make_shared<SignallingSink>(released), folder.ExitEvent());
  runner->Detach();
  const auto start = Clock::now();
  if (!runner->Start(folder.CommandLine(), folder.Path().u16string()).Succeeded()) return -1;
  runner.reset();
  std::unique_lock lock(released->mutex);
  released->changed.wait(lock, [&] { return released->done; });
  return MillisecondsSince(start);
}

// From the Connect click to the window showing Disconnected.
double WindowFlood(const BenchWindowSystem& system, const FloodFolder& folder, bool hidden, std::size_t& characters) {
  BenchWindow window(system, folder.Path(), u"Flood");
  if (hidden) window.Window().Hide();
  const auto start = Clock::now();
  window.Click(ui::CommandId::Ok);
  window.WaitForState(ConnectionState::Disconnected);
  const double ms = MillisecondsSince(start);
  characters = window.LogBox().Text().size();
  return ms;
}

double LinesPerSecond(long lines, double ms) { return lines / (ms / 1000.0); }

void PrintSessions(const std::vector<BenchWindowSystem>& systems, const std::vector<long>& lengths, bool hidden) {
  std::vector<std::vector<SessionFigures>> figures(systems.size());
  for (std::size_t s = 0; s < systems.size(); ++s) {
    std::printf("== %s window system, window %s\n", systems[s].name, hidden ? "hidden" : "shown");
    std::printf("%9s %12s %14s %12s %14s %12s\n", "lines", "characters", "handler (ms)", "us per line",
                "whole run (ms)", "set (ms)");
    for (const long lines : lengths) {
      const SessionFigures f = Session(systems[s], lines, hidden);
      figures[s].push_back(f);
      std::printf("%9ld %12zu %14.1f %12.2f %14.1f %12.1f\n", lines, f.characters, f.handlerMs,
                  f.handlerMs * 1000.0 / static_cast<double>(lines), f.wholeMs, f.setTextMs);
      std::fflush(stdout);
    }
  }
  std::printf("== side by side\n%9s", "lines");
  for (const auto& system : systems)
    std::printf(" %14s %12s", (std::string(system.name) + " us/line").c_str(), "whole (ms)");
  if (systems.size() > 1) std::printf(" %16s", (std::string(systems[1].name) + "/" + systems[0].name).c_str());
  std::printf("\n");
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    std::printf("%9ld", lengths[i]);
    for (const auto& f : figures) std::printf(" %14.2f %12.1f", f[i].handlerMs * 1000.0 / lengths[i], f[i].wholeMs);
    if (systems.size() > 1) std::printf(" %15.2fx", figures[1][i].wholeMs / figures[0][i].wholeMs);
    std::printf("\n");
  }
  for (std::size_t s = 0; s < systems.size(); ++s) {
    double lowest = 1e300, highest = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      const double perLine = figures[s][i].handlerMs / lengths[i];
      lowest = std::min(lowest, perLine);
      highest = std::max(highest, perLine);
    }
    std::printf("%s: handler cost per line, highest over lowest: %.2fx\n", systems[s].name, highest / lowest);
  }
}

void PrintFlood(const std::vector<BenchWindowSystem>& systems, long lines) {
  const FloodFolder folder(lines);
  std::printf("== flood of %ld lines of %ld bytes through the runner\n", lines, kFloodLineBytes);
  const double detached = DetachedFlood(folder);
  std::printf("%-36s %10.1f ms %12.0f lines/s\n", "detached runner", detached, LinesPerSecond(lines, detached));
  for (const auto& system : systems) {
    for (const bool hidden : {false, true}) {
      std::size_t characters = 0;
      const double ms = WindowFlood(system, folder, hidden, characters);
      const std::string what = std::string(hidden ? "hidden" : "shown") + " window, " + system.name;
      std::printf("%-36s %10.1f ms %12.0f lines/s  detached/window rate %.2fx  (%zu characters logged)\n", what.c_str(),
                  ms, LinesPerSecond(lines, ms), ms / detached, characters);
      std::fflush(stdout);
    }
  }
  // The log is UTF-16 in the control, two bytes a character.
  std::printf("peak memory of the program %.1f MiB; the last log %.1f MiB\n", PeakMemoryBytes() / 1048576.0,
              static_cast<double>(lines) * (kFloodLineBytes + 1) * 2 / 1048576.0);
}

}  // namespace

int Main(int argc, char** argv) {
  std::string wanted;
  bool hidden = false;
  long floodLines = 1'000'000;
  std::vector<long> lengths;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hidden") {
      hidden = true;
    } else if (argument == "--flood" && i + 1 < argc) {
      floodLines = std::atol(argv[++i]);
    } else if (std::isdigit(static_cast<unsigned char>(argument[0]))) {
      lengths.push_back(std::atol(argument.c_str()));
    } else {
      wanted = argument;
    }
  }
  std::vector<BenchWindowSystem> systems = BenchWindowSystems();
  std::erase_if(systems, [&](const BenchWindowSystem& system) { return !wanted.empty() && wanted != system.name; });
  PrintSessions(systems, lengths.empty() ? kSessions : lengths, hidden);
  if (floodLines > 0) PrintFlood(systems, floodLines);
  return 0;
}

}  // namespace orvex

int main(int argc, char** argv) { return orvex::Main(argc, argv); }
