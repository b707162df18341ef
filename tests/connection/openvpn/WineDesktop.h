#pragma once
// The Windows build's programs under wine on the current display, driven
// from Linux the way another program of the user's session would: started
// with tools/wine/wine-run (programs run to their end:
// tools/wine/wine-test-run), looked at and clicked through gui_remote.exe.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace orvex {

namespace wine {

// What gui_remote.exe and the programs need, as this machine has them.
std::filesystem::path WindowsBuild();   // ORVEX_WINDOWS_BUILD
std::filesystem::path OpenVpnClient();  // ORVEX_MINGW_OPENVPN, the cross-built openvpn.exe
// Empty when the display, the Windows build and the client are at hand,
// else what is missing.
std::string Missing();

// A Linux path as Windows programs under wine name it (drive Z:).
std::string WindowsPath(const std::filesystem::path& path);

struct Answer {
  int exitCode = -1;
  std::string output;  // LF line ends
};
// Runs a Windows program of the build to its end, its standard output kept.
Answer Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

// Processes (Linux process ids) whose command line holds every fragment;
// wine shows a Windows process's own command line.
std::vector<pid_t> ProcessesWith(const std::vector<std::string>& fragments);
// Their command lines, one a line, for failure messages.
std::string CommandLines(const std::vector<pid_t>& processes);
// True when the process `pid` is gone, or goes within `patience`.
bool WaitForProcessEnd(pid_t pid, std::chrono::seconds patience);

// A program folder as an installation has it: OrvexGUI.exe, the cross-built
// client as openorvex.exe and a site template, under `subfolder` of a fresh
// scratch folder.
class ProgramFolder {
 public:
  ProgramFolder(const std::string& subfolder, const std::string& siteTemplate);
  const std::filesystem::path& Path() const { return path_; }
  // The test's own scratch folder that holds the program folder: its name
  // is this test's alone.
  const std::filesystem::path& Root() const { return scratch_.Path(); }
  std::string Read(const std::string& name) const;
  void Write(const std::string& name, const std::string& bytes) const;

 private:
  TempFolder scratch_;
  std::filesystem::path path_;
};

// One OrvexGUI.exe for one connection, its window named by its title.
class ConnectionProgram {
 public:
  ConnectionProgram(const ProgramFolder& folder, std::string name);
  // Ends the program and its children if they still run.
  ~ConnectionProgram();
  ConnectionProgram(const ConnectionProgram&) = delete;
  ConnectionProgram& operator=(const ConnectionProgram&) = delete;

  // "Orvex - NAME" followed by `suffix`, e.g. " is Connected".
  std::string Title(const std::string& suffix) const;
  // Waits until the window has exactly that title and that visibility.
  bool WaitFor(const std::string& suffix, bool visible, std::chrono::seconds patience);
  // The window's current title is `suffix`: control operations by id.
  bool SetText(const std::string& suffix, int control, const std::string& text);
  bool Click(const std::string& suffix, int control);
  // Clicks, then waits until a new notification balloon shows.
  bool ClickAndSeeABalloon(const std::string& suffix, int control, std::chrono::seconds patience);
  bool Post(const std::string& suffix, unsigned message, unsigned long long wParam, unsigned long long lParam);
  std::string Text(const std::string& suffix, int control);
  // The running OpenVPN children of this program folder.
  std::vector<pid_t> Children() const;
  // Waits for the program to end; true when it ended with exit code 0.
  bool WaitForExit(std::chrono::seconds patience);
  // Kills the program's process, as a crash would end it: none of its own
  // code runs any more.
  void EndByForce();

 private:
  const ProgramFolder& folder_;
  std::string name_;
  pid_t pid_ = -1;
};

}  // namespace wine

}  // namespace orvex
