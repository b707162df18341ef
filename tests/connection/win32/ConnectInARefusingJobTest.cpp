// Connect while the program runs in a job that refuses the job of its
// children and allows no breaking away: OpenVPN runs all the same, the log
// says that it does not end with a program ended by force, and Disconnect
// stops it through its exit event. A program of its own: the test program
// puts itself into that job for good.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ChildProcess.h"
#include "platform/CodePage.h"
#include "platform/NamedEvent.h"
#include "platform/Pipe.h"
#include "platform/SystemErrorText.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/connection/WindowTestFolder.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

TEST(ConnectInARefusingJob, TheChildRunsOutsideTheChildrensJobSaysSoAndDisconnects) {
  // The children's job takes a first child while the program runs in no
  // job; a job the program joins afterwards cannot take it in (Nested
  // Jobs: a child job holds a subset of its parent's processes), and this
  // one, with UI limits, would not nest a job anyway.
  ScriptedChildFolder first;
  first.WriteScript("wait\n");
  platform::NamedEvent firstExit(first.ExitEventName());
  platform::PipeEnd readEnd, writeEnd;
  ASSERT_TRUE(platform::CreateOutputPipe(readEnd, writeEnd).Succeeded());
  platform::ChildProcess firstChild;
  std::u16string firstCommand = first.CommandLine();
  ASSERT_TRUE(firstChild.Start(firstCommand, first.Folder(), writeEnd, writeEnd).Succeeded());
  ASSERT_EQ(firstChild.Placement().hold, platform::ChildHold::EndsWithProgram);
  const platform::win32::UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_BASIC_UI_RESTRICTIONS ui{JOB_OBJECT_UILIMIT_EXITWINDOWS};
  ASSERT_TRUE(job && SetInformationJobObject(job.Get(), JobObjectBasicUIRestrictions, &ui, sizeof ui) &&
              AssignProcessToJobObject(job.Get(), GetCurrentProcess()));

  WindowTestFolder folder;
  folder.WriteConnection("wait\n");
  const std::unique_ptr<ConnectionWindowDriver> window = folder.Open();
  ASSERT_TRUE(window->Opened());
  ASSERT_TRUE(window->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window->WaitForState(ConnectionState::Connecting));
  const std::u16string event = FormatText(TextId::ExitEventName, folder.Name());
  const std::u16string command = FormatText(TextId::OpenVpnCommandLine, folder.Folder(), event, folder.Name());
  EXPECT_EQ(window->Log(), FormatText(TextId::LogConnectClicked, folder.Name(), u"Customized", kServer, kUser) +
                               FormatText(TextId::LogRunCommand, command) +
                               FormatText(TextId::LogRunOutsideJob, static_cast<std::int32_t>(ERROR_ACCESS_DENIED),
                                          platform::SystemErrorText(ERROR_ACCESS_DENIED)))
      << platform::WideToNarrow(window->Log());

  ASSERT_TRUE(window->Click(ui::CommandId::Ok));
  EXPECT_TRUE(window->WaitForState(ConnectionState::Disconnected)) << window->Describe();

  firstExit.Set();
  EXPECT_TRUE(firstChild.WaitForExit(60000));
}

}  // namespace

}  // namespace orvex
