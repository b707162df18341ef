#include "platform/ui/NotifyIcon.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "resources/resource.h"
#include "tests/support/WindowSystemCases.h"

namespace {

namespace ui = platform::ui;

TEST(NotifyIconRecordTest, TextsAreCutToLeaveRoomForTheirEnd) {
  ui::NotifyIconRecord record;
  const std::u16string title = u"Orvex - " + std::u16string(300, u'n') + u" is Connected";
  ui::SetRecordText(record.tip, title);
  ui::SetRecordText(record.info, title);
  ui::SetRecordText(record.infoTitle, title);
  EXPECT_EQ(ui::RecordText(record.tip), title.substr(0, 127));
  EXPECT_EQ(ui::RecordText(record.info), title.substr(0, 255));
  EXPECT_EQ(ui::RecordText(record.infoTitle), title.substr(0, 63));
  ui::SetRecordText(record.tip, u"short");
  EXPECT_EQ(ui::RecordText(record.tip), u"short") << "a shorter text leaves nothing of the longer one";
}

class NotifyIconTest : public testing::TestWithParam<WindowSystemCase> {
 protected:
  CaseWindowSystem windows_{GetParam()};
};

TEST_P(NotifyIconTest, IconIsAddedChangedAndRemoved) {
  auto* headless = windows_.Headless();
  RunInDialog(IDD_ORVEXGUI_DIALOG, [&](ui::Dialog& dialog) {
    auto& system = ui::CurrentWindowSystem();
    ui::NotifyIconRecord record;
    record.owner = dialog.Handle();
    record.flags = ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip;
    record.icon = system.LoadIconResource(IDI_IDLE).smallIcon;
    ui::SetRecordText(record.tip, u"Orvex - Default");
    EXPECT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Add, record));
    record.flags |= ui::NotifyIconFlag::Info;
    record.timeout = 15000;
    ui::SetRecordText(record.info, u"Orvex - Default is Connected");
    EXPECT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Modify, record));
    EXPECT_TRUE(system.NotifyIcon(ui::NotifyIconAction::Delete, record));
    if (!headless) return;
    // What the platform was handed, and what it refuses.
    EXPECT_FALSE(system.NotifyIcon(ui::NotifyIconAction::Modify, record));
    const auto calls = headless->NotifyIconCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].record, record);
    EXPECT_EQ(ui::RecordText(calls[0].record.tip), u"Orvex - Default");
    EXPECT_FALSE(calls[3].succeeded);
  });
}

INSTANTIATE_TEST_SUITE_P(Systems, NotifyIconTest, testing::ValuesIn(WindowSystemCases()), CaseName());

}  // namespace
