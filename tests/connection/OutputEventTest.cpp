// Which output lines of the child move the connection's state: OpenVPN's
// own phrases, found anywhere in the line, exactly as it prints them.
#include "connection/ConnectionEvent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

struct LineCase : NamedCase {
  std::string line;
  std::optional<ConnectionEvent> event;
};

class OutputEventTest : public testing::TestWithParam<LineCase> {};

TEST_P(OutputEventTest, LineBringsItsEvent) { EXPECT_EQ(OutputEvent(GetParam().line), GetParam().event); }

INSTANTIATE_TEST_SUITE_P(
    Lines, OutputEventTest,
    testing::Values(LineCase{{"Completed"},
                             "Sat Jan  6 12:00:00 2024 Initialization Sequence Completed",
                             ConnectionEvent::ConnectedLine},
                    LineCase{{"CompletedAlone"}, "Initialization Sequence Completed", ConnectionEvent::ConnectedLine},
                    LineCase{{"CompletedWithErrors"},
                             "Initialization Sequence Completed With Errors",
                             ConnectionEvent::ConnectedLine},
                    LineCase{{"Restarting"},
                             "SIGUSR1[soft,ping-restart] received, process restarting",
                             ConnectionEvent::RestartingLine},
                    LineCase{{"BothPhrases"},
                             "Initialization Sequence Completed after process restarting",
                             ConnectionEvent::ConnectedLine},
                    LineCase{{"RestartingBeforeCompleted"},
                             "process restarting, then Initialization Sequence Completed",
                             ConnectionEvent::ConnectedLine},
                    LineCase{{"Exiting"}, "SIGTERM[hard,] received, process exiting", std::nullopt},
                    LineCase{{"OtherCase"}, "initialization sequence completed", std::nullopt},
                    LineCase{{"PhraseCut"}, "Initialization Sequence Complete", std::nullopt},
                    LineCase{{"Empty"}, "", std::nullopt}),
    CaseName());

}  // namespace

}  // namespace orvex
