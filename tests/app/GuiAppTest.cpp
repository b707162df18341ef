// The application object in one process on the in-memory window system:
// what each command line opens, and instance control through the marker.
#include "app/COrvexGUIApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/InstanceMarker.h"
#include "connection/WindowNotices.h"
#include "platform/NamedSharedMemory.h"
#include "platform/OleSession.h"
#include "platform/ProgramFolder.h"
#include "platform/Shortcuts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/headless/HeadlessWindowSystem.h"
#include "platform/ui/headless/UserActions.h"
#include "profiles/ConnectionProfile.h"
#include "resources/resource.h"
#include "tests/support/NamedCase.h"
#include "tests/support/ObservedWindowSystem.h"
#include "tests/support/ShortcutFiles.h"
#include "tests/support/UniqueName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;
using platform::headless::HeadlessWindowSystem;

std::u16string FreshName() { return UniqueWideName("app"); }

// The value in the marker of connection `name`, if another holder has it.
std::optional<std::int32_t> MarkerValue(const std::u16string& name) {
  platform::NamedSharedMemory marker;
  if (marker.Create(u"Orvex - " + name, 8) != platform::SharedMemoryOpening::OpenedExisting) return std::nullopt;
  return marker.Map(false).ReadInt32();
}

class GuiAppTest : public testing::Test {
 protected:
  // Runs an application object with `argumentText` on a thread of its own
  // and waits for its connection window.
  ui::WindowHandle Start(const std::u16string& argumentText) {
    thread_ = std::thread([this, argumentText] {
      COrvexGUIApp app;
      app.Run(argumentText);
    });
    return windows_.WaitForDialog(IDD_ORVEXGUI_DIALOG);
  }

  void CloseAndJoin(ui::WindowHandle window) {
    platform::headless::PressEscape(windows_, window);
    thread_.join();
  }

  HeadlessWindowSystem windows_;
  ui::UseWindowSystem use_{windows_};
  std::thread thread_;
};

TEST_F(GuiAppTest, EmptyCommandLineOpensTheDefaultConnectionAndPublishesItsWindow) {
  const ui::WindowHandle window = Start(u"");
  ASSERT_NE(window, ui::WindowHandle::None);
  EXPECT_EQ(windows_.State(window)->text, u"Orvex - Default");
  EXPECT_EQ(MarkerValue(u"Default"), static_cast<std::int32_t>(static_cast<std::uintptr_t>(window)));
  CloseAndJoin(window);
  // The name is free again once the program has ended.
  EXPECT_EQ(MarkerValue(u"Default"), std::nullopt);
}

TEST_F(GuiAppTest, WholeArgumentTextIsTheConnectionName) {
  const std::u16string name = FreshName() + u" two words ";
  const ui::WindowHandle window = Start(name);
  ASSERT_NE(window, ui::WindowHandle::None);
  EXPECT_EQ(windows_.State(window)->text, u"Orvex - " + name);
  CloseAndJoin(window);
}

TEST_F(GuiAppTest, SecondApplicationForTheSameNameShowsTheFirstWindowAndEnds) {
  const std::u16string name = FreshName();
  const ui::WindowHandle window = Start(name);
  ASSERT_NE(window, ui::WindowHandle::None);
  windows_.Show(window, ui::ShowCommand::Hide);

  COrvexGUIApp second;
  second.Run(name);        // returns at once: no second window
  windows_.Flush(window);  // the message the second start posted
  EXPECT_TRUE(windows_.State(window)->visible);
  EXPECT_EQ(windows_.ForegroundWindow(), window);
  CloseAndJoin(window);
}

// The user starts the program again from another program (the shell),
// which holds the foreground: the second start hands it on to the first
// window's process before it asks that window to come forward, or the
// platform would refuse the window.
TEST_F(GuiAppTest, SecondApplicationHandsTheForegroundToTheFirstWindowBeforeAskingItToShow) {
  const std::u16string name = FreshName();
  const ui::WindowHandle window = Start(name);
  ASSERT_NE(window, ui::WindowHandle::None);
  windows_.Show(window, ui::ShowCommand::Hide);
  windows_.GiveForegroundToAnotherProgram();

  class Calls final : public WindowSystemObserver {
   public:
    void ForegroundAllowed(ui::WindowHandle target) override { Record("allow", target); }
    void NoticePosted(ui::WindowHandle target, ui::NoticeId notice) override {
      if (notice == kShowRunningNotice) Record("post", target);
    }
    std::vector<std::pair<std::string, ui::WindowHandle>> Seen() {
      std::lock_guard lock(mutex_);
      return seen_;
    }

   private:
    void Record(const char* what, ui::WindowHandle target) {
      std::lock_guard lock(mutex_);
      seen_.emplace_back(what, target);
    }
    std::mutex mutex_;
    std::vector<std::pair<std::string, ui::WindowHandle>> seen_;
  } calls;
  // Outlives the window's thread, which may still be using it after the
  // second start has put the plain window system back.
  ObservedWindowSystem observed(windows_, calls);
  {
    const ui::UseWindowSystem use(observed);
    COrvexGUIApp second;
    second.Run(name);
  }
  const std::vector<std::pair<std::string, ui::WindowHandle>> expected = {{"allow", window}, {"post", window}};
  EXPECT_EQ(calls.Seen(), expected);
  windows_.Flush(window);  // the message the second start posted
  EXPECT_TRUE(windows_.State(window)->visible);
  EXPECT_EQ(windows_.ForegroundWindow(), window);
  EXPECT_FALSE(windows_.State(window)->flashing);
  CloseAndJoin(window);
}

TEST_F(GuiAppTest, NameWhoseOwnerHasNoWindowYetEndsSilently) {
  const std::u16string name = FreshName();
  // Claimed but never published, the marker says that an instance is starting and gives no window
  // to show. The claim lasts until the test ends, so Run meets it and has to return by itself.
  InstanceMarker starting;
  ASSERT_EQ(starting.Claim(name), InstanceMarker::kNoOtherInstance);
  COrvexGUIApp app;
  app.Run(name);
  EXPECT_TRUE(windows_.MessageBoxes().empty());
}

TEST_F(GuiAppTest, RemoveRunsTheRemoveWizardUntilQuit) {
  thread_ = std::thread([] {
    COrvexGUIApp app;
    app.Run(u"/Remove");
  });
  const ui::WindowHandle wizard = windows_.WaitForDialog(IDD_REMOVE_DIALOG);
  ASSERT_NE(wizard, ui::WindowHandle::None);
  EXPECT_EQ(windows_.State(wizard)->text, u"Orvex - Remove connection");
  EXPECT_TRUE(platform::headless::Click(windows_, wizard, ui::CommandId::Cancel));
  thread_.join();
  EXPECT_TRUE(windows_.MessageBoxes().empty());
}

// "/Create": the wizard writes into the program's folder and places
// shortcuts in scratch special folders; both are cleaned up.
class GuiAppCreateTest : public GuiAppTest {
 protected:
  ~GuiAppCreateTest() override {
    for (const std::u16string& name : names_) {
      EXPECT_TRUE(ConnectionProfile(platform::ProgramFolder()).DeleteFiles(name).Succeeded());
      (void)platform::DeleteShortcut(platform::SpecialFolder::Programs,
                                     FormatText(TextId::StartMenuShortcutPath, name));
      (void)platform::DeleteShortcut(platform::SpecialFolder::Desktop, FormatText(TextId::DesktopShortcutPath, name));
    }
  }

  std::u16string Name() {
    // Noted before the wizard writes anything, so the files are removed even when the test fails
    // halfway.
    names_.push_back(FreshName());
    return names_.back();
  }

  // Fills the running wizard with `name` from the test's thread.
  void Create(ui::WindowHandle wizard, const std::u16string& name) {
    EXPECT_TRUE(platform::headless::Type(windows_, wizard, IDC_SERVER, u"10.0.0.1"));
    EXPECT_TRUE(platform::headless::Type(windows_, wizard, IDC_USER, u"  " + name));
    EXPECT_TRUE(platform::headless::Type(windows_, wizard, IDC_PASSWORD, u"Pw.1"));
    EXPECT_TRUE(platform::headless::Click(windows_, wizard, ui::CommandId::Ok));
  }

  const platform::OleSession ole_;
  const ScratchSpecialFolders specialFolders_;
  std::vector<std::u16string> names_;
};

TEST_F(GuiAppCreateTest, CancelledOpensNoWindowAndMakesNoMarker) {
  const std::u16string name = Name();
  windows_.WhenShown(IDD_CREATE_DIALOG, [&](ui::WindowHandle wizard) {
    platform::headless::Type(windows_, wizard, IDC_USER, name);
    platform::headless::Click(windows_, wizard, ui::CommandId::Cancel);
  });
  COrvexGUIApp app;
  app.Run(u"/Create");
  EXPECT_EQ(windows_.WaitForDialog(IDD_ORVEXGUI_DIALOG, std::chrono::milliseconds(0)), ui::WindowHandle::None);
  EXPECT_EQ(MarkerValue(name), std::nullopt);
  EXPECT_FALSE(ConnectionProfile(platform::ProgramFolder()).ReadProfileFile(TextId::ConfigPath, name).size());
  EXPECT_TRUE(windows_.MessageBoxes().empty());
}

TEST_F(GuiAppCreateTest, OkOpensTheNewConnectionsWindow) {
  const std::u16string name = Name();
  thread_ = std::thread([] {
    COrvexGUIApp app;
    app.Run(u"/Create");
  });
  const ui::WindowHandle wizard = windows_.WaitForDialog(IDD_CREATE_DIALOG);
  ASSERT_NE(wizard, ui::WindowHandle::None);
  Create(wizard, name);
  const ui::WindowHandle window = windows_.WaitForDialog(IDD_ORVEXGUI_DIALOG);
  ASSERT_NE(window, ui::WindowHandle::None);
  EXPECT_EQ(windows_.State(window)->text, u"Orvex - " + name);
  // The window reads the files the wizard wrote, and owns the name.
  EXPECT_EQ(windows_.State(windows_.DialogItem(window, IDC_SERVER))->text, u"10.0.0.1");
  EXPECT_EQ(MarkerValue(name), static_cast<std::int32_t>(static_cast<std::uintptr_t>(window)));
  CloseAndJoin(window);
}

TEST_F(GuiAppCreateTest, OkForANameWhoseWindowRunsShowsThatWindowInstead) {
  const std::u16string name = Name();
  const ui::WindowHandle window = Start(name);
  ASSERT_NE(window, ui::WindowHandle::None);
  windows_.Show(window, ui::ShowCommand::Hide);

  std::thread creator([] {
    COrvexGUIApp app;
    app.Run(u"/Create");
  });
  const ui::WindowHandle wizard = windows_.WaitForDialog(IDD_CREATE_DIALOG);
  ASSERT_NE(wizard, ui::WindowHandle::None);
  Create(wizard, name);
  creator.join();          // ends without a second window
  windows_.Flush(window);  // the message the second start posted
  EXPECT_TRUE(windows_.State(window)->visible);
  EXPECT_EQ(windows_.ForegroundWindow(), window);
  CloseAndJoin(window);
}

struct RefusedName : NamedCase {
  const char16_t* argument;
};

class GuiAppRefusesName : public GuiAppTest, public testing::WithParamInterface<RefusedName> {};

TEST_P(GuiAppRefusesName, WithAClearMessageAndNothingMade) {
  const std::u16string name = GetParam().argument;
  COrvexGUIApp app;
  app.Run(name);

  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, FormatText(TextId::ConnectionNameInvalid, name));
  EXPECT_TRUE(boxes[0].text.starts_with(u"\"" + name + u"\" is not a valid connection name."));
  EXPECT_EQ(boxes[0].caption, FormatText(TextId::ConnectFailedCaption, name));
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  EXPECT_EQ(MarkerValue(name), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Names, GuiAppRefusesName,
                         testing::Values(RefusedName{{"Slash"}, u"office/vpn"}, RefusedName{{"ParentFolder"}, u".."},
                                         RefusedName{{"Quote"}, u"a\"b"}, RefusedName{{"DeviceName"}, u"con"},
                                         RefusedName{{"LowerCaseCreate"}, u"/create"},
                                         RefusedName{{"RemoveWithATrailingBlank"}, u"/Remove "},
                                         RefusedName{{"LetterOutsideTheCodePage"}, u"K\u0101ra"},
                                         RefusedName{{"FullWidthSlash"}, u"..\uFF0Fvictim"}),
                         CaseName());

}  // namespace

}  // namespace orvex
