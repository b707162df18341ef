#include "platform/ui/NotifyIcon.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

using namespace platform::ui;

TEST(NotifyIconRecordTest, TextsAreCutToLeaveRoomForTheirEnd) {
  NotifyIconRecord record;
  const std::u16string title = u"Orvex - " + std::u16string(300, u'n') + u" is Connected";
  SetRecordText(record.tip, title);
  SetRecordText(record.info, title);
  SetRecordText(record.infoTitle, title);
  EXPECT_EQ(RecordText(record.tip), title.substr(0, 127));
  EXPECT_EQ(RecordText(record.info), title.substr(0, 255));
  EXPECT_EQ(RecordText(record.infoTitle), title.substr(0, 63));
  SetRecordText(record.tip, u"short");
  EXPECT_EQ(RecordText(record.tip), u"short") << "a shorter text leaves nothing of the longer one";
}

class NotifyIconTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(NotifyIconTest, IconIsAddedChangedAndRemoved) {
  auto* headless = windows_.Headless();
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](Dialog& dialog) {
    auto& system = CurrentWindowSystem();
    NotifyIconRecord record;
    record.owner = dialog.Handle();
    record.flags = NotifyIconFlag::Message | NotifyIconFlag::Icon | NotifyIconFlag::Tip;
    record.icon = system.LoadIconResource(IDI_IDLE).smallIcon;
    SetRecordText(record.tip, u"Orvex - Default");
    EXPECT_TRUE(system.NotifyIcon(NotifyIconAction::Add, record));
    record.flags |= NotifyIconFlag::Info;
    record.timeout = 15000;
    SetRecordText(record.info, u"Orvex - Default is Connected");
    EXPECT_TRUE(system.NotifyIcon(NotifyIconAction::Modify, record));
    EXPECT_TRUE(system.NotifyIcon(NotifyIconAction::Delete, record));
    if (!headless) return;
    // What the platform was handed, and what it refuses.
    EXPECT_FALSE(system.NotifyIcon(NotifyIconAction::Modify, record));
    const auto calls = headless->NotifyIconCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].record, record);
    EXPECT_EQ(RecordText(calls[0].record.tip), u"Orvex - Default");
    EXPECT_FALSE(calls[3].succeeded);
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, NotifyIconTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace
