// A program that starts OpenVPN's stand-in as the connection window does
// and keeps it: `child_keeper FOLDER NAME` starts the scripted child of
// program folder FOLDER for connection NAME with its output on a pipe (one
// handle as both standard output and error), writes "child <id>" on its own
// standard output, and reads the child's output until the child ends. A
// test ends this program by force and looks whether the child outlives it.
#include <string>

#include "platform/ChildProcess.h"
#include "platform/Pipe.h"
#include "platform/ProgramArguments.h"
#include "platform/StandardOutput.h"
#include "text/Texts.h"

int main(int argc, char** argv) {
  const std::vector<std::u16string> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() != 3) return 2;
  const std::u16string& folder = arguments[1];
  const std::u16string& name = arguments[2];
  std::u16string commandLine = orvex::FormatText(orvex::TextId::OpenVpnCommandLine, folder,
                                                 orvex::FormatText(orvex::TextId::ExitEventName, name), name);
  platform::PipeEnd readEnd, writeEnd;
  platform::ChildProcess child;
  if (!platform::CreateOutputPipe(readEnd, writeEnd).Succeeded() ||
      !child.Start(commandLine, folder, writeEnd, writeEnd).Succeeded())
    return 1;
  writeEnd.Close();
  platform::WriteStandardOutput("child " + std::to_string(child.Id()) + "\n");
  char block[256];
  while (readEnd.Read(block, sizeof block) != 0) {
  }
  return 0;
}
