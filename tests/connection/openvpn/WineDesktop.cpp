#include "tests/connection/openvpn/WineDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/posix/UniqueFd.h"
#include "tests/connection/openvpn/Processes.h"

namespace orvex {

namespace wine {

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::filesystem::path FromEnvironment(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? value : fallback;
}

// A program that runs to its end goes through wine-test-run, which says how
// it ended when that is not 0 (a program wine could not start prints
// nothing else). The connection program is killed by its process id, so it
// is started by wine-run, which becomes wine.
const std::filesystem::path kWineTestRun = ORVEX_SOURCE_DIR "/tools/wine/wine-test-run";
const std::filesystem::path kWineRun = ORVEX_SOURCE_DIR "/tools/wine/wine-run";

// The wrapper is handed to bash as a script, so it needs no execute permission of its own.
std::vector<std::string> UnderWine(const std::filesystem::path& wrapper, const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"bash", wrapper.string(), program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

std::vector<std::string> Remote(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {(WindowsBuild() / "tests/probes/gui_remote.exe").string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// Reads to the end instead of asking for the size, because files under /proc report size 0. A file
// that cannot be opened gives an empty string.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

std::filesystem::path WindowsBuild() {
  return FromEnvironment("ORVEX_WINDOWS_BUILD", ORVEX_SOURCE_DIR "/build/windows");
}

std::filesystem::path OpenVpnClient() {
  return FromEnvironment("ORVEX_MINGW_OPENVPN", "/opt/orvex-deps/mingw-openvpn/openvpn.exe");
}

std::string Missing() {
  if (!std::getenv("DISPLAY")) return "no display (DISPLAY is not set)";
  for (const auto& file :
       {WindowsBuild() / "app/OrvexGUI.exe", WindowsBuild() / "tests/probes/gui_remote.exe", OpenVpnClient()})
    if (!std::filesystem::exists(file)) return file.string() + " is missing (tools/setup.sh, the windows preset)";
  return {};
}

std::string WindowsPath(const std::filesystem::path& path) {
  // The path has to be absolute: /tmp/a becomes Z:\tmp\a.
  std::string text = "Z:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

// The command becomes "env NAME=value ... bash wine-test-run PROGRAM ARGUMENTS", so the settings
// reach this child alone. `arguments` must hold at least the program.
Answer Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  const TempFolder scratch;
  const auto output = scratch.Path() / "output";
  std::vector<std::string> command = {"env"};
  command.insert(command.end(), environment.begin(), environment.end());
  const auto underWine = UnderWine(kWineTestRun, arguments.front(), {arguments.begin() + 1, arguments.end()});
  command.insert(command.end(), underWine.begin(), underWine.end());

  // Output goes to a file, not a pipe: the child can write any amount while this process only
  // waits for it.
  platform::posix::UniqueFd log(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  const pid_t pid = StartProcess(command, scratch.Path(), log.Get());
  int status = 0;
  Answer answer;
  // exitCode stays -1 when the program did not start or a signal ended it, so neither passes for
  // success.
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) answer.exitCode = WEXITSTATUS(status);
  for (const char c : ReadWhole(output))
    if (c != '\r') answer.output += c;
  return answer;
}

namespace {

// A remote-control call that fails shows what it printed (gui_remote's own
// reason, or how wine ended it) in the test's output.
bool RemoteSucceeds(const std::vector<std::string>& arguments) {
  const Answer answer = Run(Remote(arguments));
  if (answer.exitCode != 0)
    std::cerr << "gui_remote " << arguments.front() << " ended with " << answer.exitCode << ": " << answer.output
              << "\n";
  return answer.exitCode == 0;
}

std::string CommandLineOf(const std::string& pid) {
  std::string commandLine = ReadWhole("/proc/" + pid + "/cmdline");
  // The kernel separates the arguments with NUL bytes; as blanks they let a fragment match across
  // two arguments and make the line printable.
  for (char& c : commandLine)
    if (c == '\0') c = ' ';
  return commandLine;
}

}  // namespace

std::string CommandLines(const std::vector<pid_t>& processes) {
  std::string lines;
  for (const pid_t pid : processes) lines += std::to_string(pid) + ": " + CommandLineOf(std::to_string(pid)) + "\n";
  return lines;
}

std::vector<pid_t> ProcessesWith(const std::vector<std::string>& fragments) {
  std::vector<pid_t> found;
  std::error_code error;
  // With the error code given, a /proc that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // A process that ended since the listing reads as an empty line, which holds no fragment that
    // has text.
    const std::string commandLine = CommandLineOf(name);
    bool all = true;
    for (const std::string& fragment : fragments) all = all && commandLine.find(fragment) != std::string::npos;
    if (all) found.push_back(std::stoi(name));
  }
  return found;
}

bool WaitForProcessEnd(pid_t pid, std::chrono::seconds patience) {
  // A pidfd works for processes that are not children of this one, which waitpid refuses, and
  // keeps meaning this process even if its number is used again. Nothing is reaped here.
  const platform::posix::UniqueFd process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  // ESRCH says that there is no such process any more, which is the awaited result; other errors
  // count as failure.
  if (!process) return errno == ESRCH;
  pollfd ended{process.Get(), POLLIN, 0};
  // The pidfd turns readable when the process ends. 180 s become a limit of 180000 ms, after which
  // poll gives 0.
  return poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(patience).count())) == 1;
}

ProgramFolder::ProgramFolder(const std::string& subfolder, const std::string& siteTemplate)
    : path_(scratch_.Path() / subfolder) {
  // The subfolder may have several levels, as "Program Files/Orvex VPN" has.
  std::filesystem::create_directories(path_);
  std::filesystem::copy_file(WindowsBuild() / "app/OrvexGUI.exe", path_ / "OrvexGUI.exe");
  std::filesystem::copy_file(OpenVpnClient(), path_ / "openorvex.exe");
  Write("OrvexGUI.tpl", siteTemplate);
}

std::string ProgramFolder::Read(const std::string& name) const { return ReadWhole(path_ / name); }

void ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

// Only a reference to the folder is kept, so the folder must outlive this object. A failed start
// leaves pid_ at -1, and WaitForExit then gives false.
ConnectionProgram::ConnectionProgram(const ProgramFolder& folder, std::string name)
    : folder_(folder), name_(std::move(name)) {
  const platform::posix::UniqueFd quiet(open("/dev/null", O_WRONLY | O_CLOEXEC));
  pid_ = StartProcess(UnderWine(kWineRun, folder_.Path() / "OrvexGUI.exe", {name_}), folder_.Path(), quiet.Get());
}

// The program is killed and reaped first, then the clients are searched for. They are the
// program's children, not this process's, so they are killed without a waitpid.
ConnectionProgram::~ConnectionProgram() {
  if (pid_ > 0) StopProcess(pid_, SIGKILL);
  for (const pid_t child : Children()) kill(child, SIGKILL);
}

std::string ConnectionProgram::Title(const std::string& suffix) const { return "Orvex - " + name_ + suffix; }

// gui_remote does the waiting itself: " is Connected", hidden and 180 s for the name Office become
// wait "Orvex - Office is Connected" hidden 180000.
bool ConnectionProgram::WaitFor(const std::string& suffix, bool visible, std::chrono::seconds patience) {
  const auto ms = std::chrono::milliseconds(patience).count();
  return RemoteSucceeds({"wait", Title(suffix), visible ? "visible" : "hidden", std::to_string(ms)});
}

bool ConnectionProgram::SetText(const std::string& suffix, int control, const std::string& text) {
  return RemoteSucceeds({"set", Title(suffix), std::to_string(control), text});
}

bool ConnectionProgram::Click(const std::string& suffix, int control) {
  return RemoteSucceeds({"click", Title(suffix), std::to_string(control)});
}

// One gui_remote call both clicks and waits; with two calls the balloon could show before the
// second had started.
bool ConnectionProgram::ClickAndSeeABalloon(const std::string& suffix, int control, std::chrono::seconds patience) {
  const auto ms = std::chrono::milliseconds(patience).count();
  return RemoteSucceeds({"click-balloon", Title(suffix), std::to_string(control), std::to_string(ms)});
}

bool ConnectionProgram::Post(const std::string& suffix, unsigned message, unsigned long long wParam,
                             unsigned long long lParam) {
  return RemoteSucceeds(
      {"post", Title(suffix), std::to_string(message), std::to_string(wParam), std::to_string(lParam)});
}

std::string ConnectionProgram::Text(const std::string& suffix, int control) {
  std::string text = Run(Remote({"text", Title(suffix), std::to_string(control)})).output;
  // Only one line end is removed, so a log that ends in a line end of its own keeps it.
  if (text.ends_with('\n')) text.pop_back();  // gui_remote's own line end
  return text;
}

std::vector<pid_t> ConnectionProgram::Children() const {
  // wine shows a process's Windows command line, which names the folder.
  // Its scratch folder tells it from the children of other programs on
  // this machine, whose folders may also be named "Program Files".
  return ProcessesWith({folder_.Root().filename().string(), "openorvex.exe"});
}

void ConnectionProgram::EndByForce() {
  if (pid_ > 0) StopProcess(pid_, SIGKILL);
  // The number may be given to another process once this one is reaped, so the destructor must not
  // signal it.
  pid_ = -1;
}

bool ConnectionProgram::WaitForExit(std::chrono::seconds patience) {
  // The wait with a time limit comes first, since waitpid would block without one. When time runs
  // out pid_ is kept, and the destructor still kills the program.
  if (pid_ <= 0 || !WaitForProcessEnd(pid_, patience)) return false;
  int status = 0;
  const bool reaped = waitpid(pid_, &status, 0) == pid_;
  pid_ = -1;
  return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace wine

}  // namespace orvex
