// Starting a child with its output on a pipe: what a failed step reports.
#include <gtest/gtest.h>

#include <string>

#include "platform/ChildProcess.h"
#include "platform/Pipe.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/TempFolder.h"

namespace {

// A default-constructed end is not open, so the duplication itself has to fail, and the target
// must stay closed.
TEST(PipeEnds, DuplicatingAnEndThatIsNotOpenNamesTheStepAndTheInvalidHandle) {
  platform::PipeEnd never, duplicate;
  const platform::PipeResult duplicated = platform::DuplicatePipeEnd(never, duplicate);
  EXPECT_EQ(duplicated.failedStep, platform::PipeStep::Duplicate);
  EXPECT_EQ(duplicated.error, system_codes::kInvalidHandle);
  EXPECT_FALSE(duplicate.IsOpen());
}

// Nothing is put into the temporary folder, so the quoted program path names no file. The pipe is
// created and asserted first, which leaves the launch as the step that can fail. After the failure
// the child object must look untouched: not started, with an id of 0.
TEST(ChildStart, MissingProgramNamesTheLaunchWithFileNotFoundAndRunsNothing) {
  TempFolder folder;
  platform::PipeEnd readEnd, writeEnd;
  ASSERT_TRUE(platform::CreateOutputPipe(readEnd, writeEnd).Succeeded());
  std::u16string commandLine = u"\"" + folder.Wide() + u"\\openorvex.exe\" --config x.ovpn";
  platform::ChildProcess child;
  const platform::ChildStartResult started = child.Start(commandLine, folder.Wide(), writeEnd, writeEnd);
  EXPECT_EQ(started.failedStep, platform::ChildStartStep::Launch);
  EXPECT_EQ(started.error, platform::kErrorFileNotFound);
  EXPECT_FALSE(child.IsStarted());
  EXPECT_EQ(child.Id(), 0u);
}

}  // namespace
