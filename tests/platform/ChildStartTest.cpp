// Starting a child with its output on a pipe: what a failed step reports.
#include <gtest/gtest.h>

#include <string>

#include "platform/ChildProcess.h"
#include "platform/Pipe.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(PipeEnds, DuplicatingAnEndThatIsNotOpenNamesTheStepAndTheInvalidHandle) {
  platform::PipeEnd never, duplicate;
  const platform::PipeResult duplicated = platform::DuplicatePipeEnd(never, duplicate);
  EXPECT_EQ(duplicated.failedStep, platform::PipeStep::Duplicate);
  EXPECT_EQ(duplicated.error, system_codes::kInvalidHandle);
  EXPECT_FALSE(duplicate.IsOpen());
}

struct ProgramCase : NamedCase {
  const char16_t* program;  // inside the test folder, which is empty
  platform::SystemErrorCode error;
};

class ChildThatCannotStart : public testing::TestWithParam<ProgramCase> {};

TEST_P(ChildThatCannotStart, NamesTheLaunchWithTheSystemsCodeAndRunsNothing) {
  TempFolder folder;
  platform::PipeEnd readEnd, writeEnd;
  ASSERT_TRUE(platform::CreateOutputPipe(readEnd, writeEnd).Succeeded());
  std::u16string commandLine = u"\"" + folder.Wide() + u"\\" + GetParam().program + u"\" --config x.ovpn";
  platform::ChildProcess child;
  const platform::ChildStartResult started = child.Start(commandLine, folder.Wide(), writeEnd, writeEnd);
  EXPECT_EQ(started.failedStep, platform::ChildStartStep::Launch);
  EXPECT_EQ(started.error, GetParam().error);
  EXPECT_FALSE(child.IsStarted());
  EXPECT_EQ(child.Id(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ChildThatCannotStart,
    testing::Values(ProgramCase{{"MissingProgram"}, u"openorvex.exe", platform::kErrorFileNotFound},
                    ProgramCase{{"MissingFolderAboveIt"}, u"missing\\openorvex.exe", system_codes::kPathNotFound}),
    CaseName());

}  // namespace
