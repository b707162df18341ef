#include "connection/OpenVpnRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Environment.h"
#include "platform/NamedEvent.h"
#include "platform/base/SystemError.h"
#include "tests/app/Squatter.h"
#include "tests/connection/RunnerRecord.h"
#include "tests/connection/ScriptedChildFolder.h"
#include "tests/support/NamedCase.h"
#include "tests/support/SystemCodes.h"
#include "tests/support/UniqueName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// The connection window's side: it makes the runner with its sink and the
// names it built, starts it, and lets go of it when the end arrives.
class OpenVpnRunnerTest : public testing::Test {
 protected:
  // A test that failed half-way may leave a child waiting for its exit
  // event: set it by name, so that no child outlives the test.
  void TearDown() override { platform::NamedEvent(folder_.ExitEventName()).Set(); }

  std::shared_ptr<OpenVpnRunner> MakeRunner() {
    return OpenVpnRunner::Create(std::make_shared<RecordingSink>(record_), folder_.ExitEventName());
  }

  std::shared_ptr<OpenVpnRunner> StartScript(std::string_view script) {
    folder_.WriteScript(script);
    auto runner = MakeRunner();
    EXPECT_TRUE(runner->Start(folder_.CommandLine(), folder_.Folder()).Succeeded());
    return runner;
  }

  // The window lets go when the end arrives; the reader, still holding the
  // runner then, releases it.
  void ExpectEndThenRelease(std::shared_ptr<OpenVpnRunner>& runner) {
    ASSERT_TRUE(record_->WaitForEnd());
    runner.reset();
    ASSERT_TRUE(record_->WaitForRelease());
    EXPECT_EQ(record_->Ends(), 1);
    EXPECT_EQ(record_->Releases(), 1);
  }

  ScriptedChildFolder folder_;
  std::shared_ptr<RunnerRecord> record_ = std::make_shared<RunnerRecord>();
};

struct OutputCase : NamedCase {
  const char* script;
  std::vector<std::string> lines;
};

class RunnerOutput : public OpenVpnRunnerTest, public testing::WithParamInterface<OutputCase> {};

TEST_P(RunnerOutput, DeliversTheChildsLinesThenTheEnd) {
  auto runner = StartScript(GetParam().script);
  ExpectEndThenRelease(runner);
  EXPECT_EQ(record_->Lines(), GetParam().lines);
  EXPECT_EQ(record_->LinesAtEnd(), GetParam().lines.size());
}

// Each "put ... flush" is one write; reads take at most 960 bytes, so the
// sizes below place the block boundaries.
INSTANTIATE_TEST_SUITE_P(
    ScriptedChild, RunnerOutput,
    testing::Values(OutputCase{{"CrLfAndLfInOneBlock"}, "put a\\r\\nb\\n", {"a", "b"}},
                    OutputCase{
                        {"CrEndsOneBlockLfStartsTheNext"}, "putn 959 x\nput \\r\\nb\\n", {std::string(959, 'x'), "b"}},
                    OutputCase{{"CrLfLinesWhoseEndsStraddleBlocks"},
                               "putn 100 abcdefghijklmnopqrstuvwxyz012\\r\\n",
                               std::vector<std::string>(100, "abcdefghijklmnopqrstuvwxyz012")},
                    OutputCase{{"LineOf3000BytesOverSeveralReads"}, "putn 3000 y\nput \\n", {std::string(3000, 'y')}},
                    OutputCase{{"LineOf3000BytesInSeveralWrites"},
                               "putn 1000 y\nflush\nputn 1000 y\nflush\nputn 1000 y\nflush\nput \\r\\nnext\\n",
                               {std::string(3000, 'y'), "next"}},
                    OutputCase{{"OutputWithoutFinalLf"}, "put a\\r\\nlast", {"a", "last"}},
                    OutputCase{{"StandardErrorBetweenOutputLines"},
                               "put out\\n\nerr Options error: --auth-user-pass fails\\r\\n\nput back\\n",
                               {"out", "Options error: --auth-user-pass fails", "back"}},
                    OutputCase{{"ChildExitingAtOnceWithoutOutput"}, "exit 3", {}}),
    CaseName());

TEST_F(OpenVpnRunnerTest, ChildWithoutConfigurationSendsItsComplaintThenTheEnd) {
  auto runner = MakeRunner();
  ASSERT_TRUE(runner->Start(folder_.CommandLine(), folder_.Folder()).Succeeded());
  ExpectEndThenRelease(runner);
  const std::string config(folder_.Name().begin(), folder_.Name().end());
  EXPECT_EQ(record_->Lines(),
            std::vector<std::string>{"Options error: Error opening configuration file: " + config + ".ovpn"});
}

struct StartFailureCase : NamedCase {
  bool removeExecutable;
  const char16_t* workingSubFolder;  // of the program folder; empty: the folder itself
  platform::SystemErrorCode error;
};

class RunnerStartFailure : public OpenVpnRunnerTest, public testing::WithParamInterface<StartFailureCase> {};

TEST_P(RunnerStartFailure, NamesTheChildStepWithTheSystemsCodeAndHoldsNothing) {
  if (GetParam().removeExecutable) folder_.RemoveExecutable();
  std::u16string workingFolder = folder_.Folder();
  if (*GetParam().workingSubFolder) workingFolder += std::u16string(u"\\") + GetParam().workingSubFolder;
  auto runner = MakeRunner();
  runner->SetExitEvent();
  const RunnerStartResult started = runner->Start(folder_.CommandLine(), workingFolder);
  EXPECT_EQ(started.failedStep, RunnerStartStep::Child);
  EXPECT_EQ(started.error, GetParam().error);

  // The runner closed its (set) exit event: the name now makes a new one.
  EXPECT_FALSE(platform::NamedEvent(folder_.ExitEventName()).Wait(0));
  runner.reset();
  EXPECT_EQ(record_->Releases(), 1);
  EXPECT_TRUE(record_->Lines().empty());
  EXPECT_EQ(record_->Ends(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, RunnerStartFailure,
    testing::Values(StartFailureCase{{"MissingExecutable"}, true, u"", platform::kErrorFileNotFound},
                    StartFailureCase{{"MissingWorkingFolder"}, false, u"missing", system_codes::kMissingWorkingFolder}),
    CaseName());

TEST_F(OpenVpnRunnerTest, ExitEventStopsAChildWhilePrinting) {
  auto runner = StartScript("loop printing\\r\\n");
  ASSERT_TRUE(record_->WaitForLines(3));
  runner->SetExitEvent();
  ExpectEndThenRelease(runner);
  for (const std::string& line : record_->Lines()) EXPECT_EQ(line, "printing");
}

TEST_F(OpenVpnRunnerTest, ExitEventSetBeforeTheChildLooksIsNotLost) {
  folder_.WriteScript("wait\nput still running\\n");
  auto runner = MakeRunner();
  runner->SetExitEvent();
  ASSERT_TRUE(runner->Start(folder_.CommandLine(), folder_.Folder()).Succeeded());
  ExpectEndThenRelease(runner);
  EXPECT_TRUE(record_->Lines().empty());
}

TEST_F(OpenVpnRunnerTest, NewConnectionsChildFindsItsExitEventClearedAndRunsUntilTold) {
  // The runner of the connection before may still hold the event, set.
  platform::NamedEvent leftOver(folder_.ExitEventName());
  leftOver.Set();
  folder_.WriteScript("put running\\n\nwait\n");
  auto runner = MakeRunner();
  EXPECT_FALSE(leftOver.Wait(0));
  ASSERT_TRUE(runner->Start(folder_.CommandLine(), folder_.Folder()).Succeeded());
  ASSERT_TRUE(record_->WaitForLines(1));
  record_->ExitEventSetByTest();
  runner->SetExitEvent();
  ExpectEndThenRelease(runner);
  EXPECT_TRUE(record_->EndCameAfterExitEvent()) << "the child stopped before it was told to";
  EXPECT_EQ(record_->Lines(), std::vector<std::string>{"running"});
}

// Another program of the session made the exit event's name first, and set
// it: a child watching that event would stop whenever that program says,
// and one the runner may not even open would keep every Connect from
// starting. The runner leaves it alone; its child watches a fresh name,
// which the command line carries, and runs until the runner tells it to
// stop.
struct SquatCase : NamedCase {
  const char* kind;  // as tests/app/NameSquatter.cpp lists them
};

class ExitEventMadeFirst : public OpenVpnRunnerTest, public testing::WithParamInterface<SquatCase> {};

TEST_P(ExitEventMadeFirst, ByAnotherProgramIsLeftForAFreshName) {
  Squatter squatter(ORVEX_NAME_SQUATTER, GetParam().kind, folder_.Name());
  ASSERT_TRUE(squatter.Ready());
  platform::NamedEvent go(UniqueWideName("go"));
  folder_.WriteScript("put up\\n\nawait " + platform::WideToNarrow(go.Name()) + "\nput through\\n\nwait\n");
  auto runner = MakeRunner();
  const std::u16string squatted = folder_.ExitEventName();
  EXPECT_NE(runner->ExitEventName(), squatted);
  EXPECT_TRUE(runner->ExitEventName().starts_with(squatted + u".")) << platform::WideToNarrow(runner->ExitEventName());
  const std::u16string commandLine =
      FormatText(TextId::OpenVpnCommandLine, folder_.Folder(), runner->ExitEventName(), folder_.Name());
  ASSERT_TRUE(runner->Start(commandLine, folder_.Folder()).Succeeded());
  // The child has looked at its exit event by the time it writes.
  ASSERT_TRUE(record_->WaitForLines(1));
  go.Set();
  ASSERT_TRUE(record_->WaitForLines(2));
  record_->ExitEventSetByTest();
  runner->SetExitEvent();
  ExpectEndThenRelease(runner);
  EXPECT_TRUE(record_->EndCameAfterExitEvent()) << "the child stopped before it was told to";
  EXPECT_EQ(record_->Lines(), (std::vector<std::string>{"up", "through"}));
}

INSTANTIATE_TEST_SUITE_P(Squatters, ExitEventMadeFirst,
                         testing::Values(SquatCase{{"Open"}, "event"}, SquatCase{{"Locked"}, "locked-event"}),
                         CaseName());

TEST_F(OpenVpnRunnerTest, DetachedRunnerDrainsThePipeAndSendsNothing) {
  // 2 MB, far more than a pipe holds: the child ends only if it is read.
  record_->HoldLines();
  auto runner = StartScript("lines 20000 100\nexit 0");
  ASSERT_TRUE(record_->WaitForHeldLine());
  runner->Detach();
  runner.reset();
  record_->LetLinesGo();
  ASSERT_TRUE(record_->WaitForRelease());
  // The read in delivery completes, and nothing read after it comes.
  EXPECT_EQ(record_->Reads(), 1);
  EXPECT_GE(record_->Lines().size(), 1u);
  EXPECT_LE(record_->Lines().size(), OpenVpnRunner::kHandOverBytes / 100 + 1);
  EXPECT_EQ(record_->Ends(), 0);
  EXPECT_EQ(record_->Releases(), 1);
}

TEST_F(OpenVpnRunnerTest, WindowDestroyedWhileALineIsBeingDelivered) {
  record_->HoldLines();
  auto runner = StartScript("put first\\nsecond\\n\nwait");
  ASSERT_TRUE(record_->WaitForHeldLine());

  // The window's destruction while the reader is inside the sink.
  runner->Detach();
  runner->SetExitEvent();
  EXPECT_TRUE(runner->WaitForChild(kPatienceMs));
  runner.reset();
  EXPECT_EQ(record_->Releases(), 0) << "the reader still holds the runner";

  record_->LetLinesGo();
  ASSERT_TRUE(record_->WaitForRelease());
  // Both lines came in one write, and so in the one read in delivery.
  EXPECT_EQ(record_->Reads(), 1);
  EXPECT_EQ(record_->Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(record_->Ends(), 0);
  EXPECT_EQ(record_->Releases(), 1);
}

TEST_F(OpenVpnRunnerTest, WindowLettingGoLastReleasesTheRunner) {
  auto runner = StartScript("put only\\n");
  ASSERT_TRUE(record_->WaitForEnd());
  EXPECT_TRUE(runner->WaitForChild(kPatienceMs));
  // Whether or not the reader has let go yet, the runner lives while held.
  EXPECT_EQ(record_->Releases(), 0);
  runner.reset();
  ASSERT_TRUE(record_->WaitForRelease());
  EXPECT_EQ(record_->Releases(), 1);
  EXPECT_EQ(record_->Lines(), std::vector<std::string>{"only"});
}

// With the real OpenVPN client instead of the stand-in. It needs a server,
// which the end-to-end test of the Windows program under wine runs
// (tests/connection/openvpn/WineEndToEndTest.cpp): ORVEX_OPENVPN_SITE then
// names a program folder holding the client as openorvex.exe and the
// connection "Site" of that server.
TEST(OpenVpnRunnerWithTheRealClient, DeliversTheConnectedLineAndTheExitEventEndsTheChild) {
  const auto folder = platform::ReadEnvironmentVariable(u"ORVEX_OPENVPN_SITE");
  if (!folder) GTEST_SKIP() << "no OpenVPN server here: the end-to-end test under wine runs this with one";
  const std::u16string name = u"Site";
  const std::u16string exitEvent = FormatText(TextId::ExitEventName, name);
  const auto record = std::make_shared<RunnerRecord>();
  auto runner = OpenVpnRunner::Create(std::make_shared<RecordingSink>(record), exitEvent);
  ASSERT_TRUE(runner->Start(FormatText(TextId::OpenVpnCommandLine, *folder, exitEvent, name), *folder).Succeeded());
  const bool connected = record->WaitForLineContaining("Initialization Sequence Completed");
  runner->SetExitEvent();
  ASSERT_TRUE(record->WaitForEnd());
  EXPECT_TRUE(runner->WaitForChild(kPatienceMs));
  runner.reset();
  ASSERT_TRUE(record->WaitForRelease());

  std::string log;
  for (const std::string& line : record->Lines()) log += line + "\n";
  EXPECT_TRUE(connected) << log;
  EXPECT_NE(log.find("SIGTERM[hard,] received, process exiting"), std::string::npos) << log;
  EXPECT_EQ(record->Ends(), 1);
}

}  // namespace

}  // namespace orvex
