// A log flood through the runner: the scripted child writes 1,000,000 lines
// of 80 bytes, and the runner delivers them one at a time to a receiving
// thread that stands for the window thread (each delivery waits until the
// line has been handled, as a sent window message does). Next to it, in the
// same run: the same child's bytes read raw from the pipe in 64 KiB reads,
// and the runner delivering to a sink that handles lines on the reader
// thread itself (the cost of reading and splitting alone).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/Timing.h"
#include "connection/OpenVpnRunner.h"
#include "platform/ChildProcess.h"
#include "platform/Pipe.h"
#include "text/Texts.h"

namespace orvex {

namespace {

constexpr long kDefaultLines = 1'000'000;
constexpr long kLineBytes = 80;

// A program folder with the scripted child as openorvex.exe and the flood
// as the connection's configuration.
class FloodFolder {
 public:
  explicit FloodFolder(long lines) : path_(std::filesystem::temp_directory_path() / "orvex-bench-flood") {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::copy_file(ORVEX_SCRIPTED_CHILD, path_ / "openorvex.exe");
    std::FILE* script = std::fopen((path_ / "Flood.ovpn").string().c_str(), "wb");
    std::fprintf(script, "lines %ld %ld\nexit 0\n", lines, kLineBytes);
    std::fclose(script);
  }
  ~FloodFolder() { std::filesystem::remove_all(path_); }

  std::u16string Folder() const { return path_.u16string(); }
  std::u16string ExitEvent() const { return FormatText(TextId::ExitEventName, u"Flood"); }
  std::u16string CommandLine() const { return FormatText(TextId::OpenVpnCommandLine, Folder(), ExitEvent(), u"Flood"); }

 private:
  std::filesystem::path path_;
};

// Counts what arrives; tells when the end has come.
class Tally {
 public:
  void Count(std::string_view line) {
    ++lines_;
    bytes_ += line.size() + 1;
  }
  void End() { Mark(ended_); }
  void Release() { Mark(released_); }
  void WaitForEnd() { WaitFor(ended_); }
  void WaitForRelease() { WaitFor(released_); }
  long Lines() const { return lines_; }
  long Bytes() const { return bytes_; }

 private:
  long lines_ = 0;
  long bytes_ = 0;
  void Mark(bool& flag) {
    std::lock_guard lock(mutex_);
    flag = true;
    changed_.notify_all();
  }
  void WaitFor(const bool& flag) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return flag; });
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ended_ = false;
  bool released_ = false;
};

// Hands each line to a receiving thread and waits until it is handled, as
// the window's hand-over to its own thread does.
class CrossThreadSink : public RunnerSink {
 public:
  explicit CrossThreadSink(std::shared_ptr<Tally> tally) : tally_(std::move(tally)), receiver_([this] { Receive(); }) {}
  ~CrossThreadSink() override {
    Hand(nullptr);
    receiver_.join();
    tally_->Release();
  }
  void OnLines(std::span<const std::string_view> lines) override { Hand(&lines); }
  void OnEnded() override { tally_->End(); }

 private:
  // Gives `lines` to the receiver (nullptr: stop) and waits until it took
  // them.
  void Hand(const std::span<const std::string_view>* lines) {
    std::unique_lock lock(mutex_);
    lines_ = lines;
    pending_ = true;
    lock.unlock();
    lineReady_.notify_one();
    lock.lock();
    lineHandled_.wait(lock, [&] { return !pending_; });
  }

  void Receive() {
    std::unique_lock lock(mutex_);
    for (;;) {
      lineReady_.wait(lock, [&] { return pending_; });
      const bool stop = lines_ == nullptr;
      if (!stop)
        for (const std::string_view line : *lines_) tally_->Count(line);
      pending_ = false;
      lock.unlock();
      lineHandled_.notify_one();
      if (stop) return;
      lock.lock();
    }
  }

  std::shared_ptr<Tally> tally_;
  std::mutex mutex_;
  std::condition_variable lineReady_;
  std::condition_variable lineHandled_;
  const std::span<const std::string_view>* lines_ = nullptr;
  bool pending_ = false;
  std::thread receiver_;
};

class ReaderThreadSink : public RunnerSink {
 public:
  explicit ReaderThreadSink(std::shared_ptr<Tally> tally) : tally_(std::move(tally)) {}
  ~ReaderThreadSink() override { tally_->Release(); }
  void OnLines(std::span<const std::string_view> lines) override {
    for (const std::string_view line : lines) tally_->Count(line);
  }
  void OnEnded() override { tally_->End(); }

 private:
  std::shared_ptr<Tally> tally_;
};

template <typename Sink>
double ThroughRunner(const FloodFolder& folder, long& lines) {
  auto tally = std::make_shared<Tally>();
  auto runner = OpenVpnRunner::Create(std::make_shared<Sink>(tally), folder.ExitEvent());
  // Start includes the pause of 250 ms; the clock starts after it.
  if (!runner->Start(folder.CommandLine(), folder.Folder()).Succeeded()) return -1;
  const auto start = std::chrono::steady_clock::now();
  tally->WaitForEnd();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  lines = tally->Lines();
  runner.reset();
  tally->WaitForRelease();
  return ms;
}

double RawPipe(const FloodFolder& folder, long& lines) {
  platform::PipeEnd readEnd, writeEnd, errorEnd;
  platform::ChildProcess child;
  std::u16string command = folder.CommandLine();
  if (!platform::CreateOutputPipe(readEnd, writeEnd).Succeeded() ||
      !platform::DuplicatePipeEnd(writeEnd, errorEnd).Succeeded() ||
      !child.Start(command, folder.Folder(), writeEnd, errorEnd).Succeeded())
    return -1;
  writeEnd.Close();
  errorEnd.Close();
  const auto start = std::chrono::steady_clock::now();
  static char block[64 * 1024];
  lines = 0;
  for (std::size_t got; (got = readEnd.Read(block, sizeof block)) != 0;)
    for (std::size_t i = 0; i < got; ++i) lines += block[i] == '\n';
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  child.WaitForExit(platform::kWaitForever);
  return ms;
}

void Report(const char* what, double ms, long lines) {
  std::printf("%-44s %9.1f ms  %12.0f lines/s  (%ld lines)\n", what, ms, lines / (ms / 1000.0), lines);
}

template <typename Run>
double MedianOf3(Run run) {
  std::vector<double> times{run(), run(), run()};
  std::sort(times.begin(), times.end());
  return times[1];
}

}  // namespace

// bench_runner_flood [lines]
int Main(int argc, char** argv) {
  const long lineCount = argc > 1 ? std::atol(argv[1]) : kDefaultLines;
  const FloodFolder folder(lineCount);
  long rawLines = 0, readerLines = 0, crossLines = 0;
  const double raw = MedianOf3([&] { return RawPipe(folder, rawLines); });
  const double reader = MedianOf3([&] { return ThroughRunner<ReaderThreadSink>(folder, readerLines); });
  const double cross = MedianOf3([&] { return ThroughRunner<CrossThreadSink>(folder, crossLines); });

  std::printf("%ld lines of %ld bytes from the scripted child (median of 3 runs)\n", lineCount, kLineBytes);
  Report("raw pipe, 64 KiB reads, LFs counted", raw, rawLines);
  Report("runner, lines handled on the reader thread", reader, readerLines);
  Report("runner, lines sent to a receiving thread", cross, crossLines);
  PrintComparison("runner to a receiving thread", cross, "raw pipe", raw);
  return rawLines == lineCount && readerLines == lineCount && crossLines == lineCount ? 0 : 1;
}

}  // namespace orvex

int main(int argc, char** argv) { return orvex::Main(argc, argv); }
