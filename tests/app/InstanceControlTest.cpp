// Instance control between real processes: each probe is an OrvexGUI of
// the test build running the program's application object on the window
// system the program has on this build (tests/app/GuiInstanceProbe.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/OleSession.h"
#include "platform/ProgramFolder.h"
#include "platform/Shortcuts.h"
#include "profiles/ConnectionProfile.h"
#include "tests/app/ProbeProcess.h"
#include "tests/platform/TestEnvironment.h"
#include "tests/support/ShortcutFiles.h"
#include "tests/support/UniqueName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// A connection name no other run uses.
std::u16string FreshName() { return UniqueWideName("instance"); }

// Starts a probe for `argumentText` and waits until its window is up.
std::optional<std::string> OpenWindow(ProbeProcess& probe) {
  EXPECT_TRUE(probe.Started());
  return probe.WaitFor("window");
}

// A start that finds the name taken ends without a window or a message.
void ExpectEndsWithoutWindow(ProbeProcess& probe) {
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(probe.WaitForEnd());
  EXPECT_EQ(probe.Lines(), std::vector<std::string>{"ended"});
}

TEST(InstanceControlTest, SecondStartForTheSameNameBringsTheFirstWindowForward) {
  const std::u16string name = FreshName();
  ProbeProcess first(name);
  const auto window = OpenWindow(first);
  ASSERT_TRUE(window);

  ProbeProcess second(name);
  ASSERT_NO_FATAL_FAILURE(ExpectEndsWithoutWindow(second));
  EXPECT_EQ(first.WaitFor("foreground"), window);
}

TEST(InstanceControlTest, DifferentNamesOpenIndependentWindows) {
  ProbeProcess first(FreshName());
  const auto firstWindow = OpenWindow(first);
  ProbeProcess second(FreshName());
  const auto secondWindow = OpenWindow(second);
  ASSERT_TRUE(firstWindow);
  ASSERT_TRUE(secondWindow);
  EXPECT_NE(firstWindow, secondWindow);
  for (const ProbeProcess* probe : {&first, &second}) {
    for (const std::string& line : probe->Lines()) EXPECT_FALSE(line.starts_with("foreground")) << line;
  }
}

TEST(InstanceControlTest, TrailingBlankIsPartOfTheName) {
  const std::u16string name = FreshName();
  ProbeProcess withBlank(name + u" ");
  const auto window = OpenWindow(withBlank);
  ASSERT_TRUE(window);
  ProbeProcess without(name);
  ASSERT_TRUE(OpenWindow(without));

  ProbeProcess again(name + u" ");
  ASSERT_NO_FATAL_FAILURE(ExpectEndsWithoutWindow(again));
  EXPECT_EQ(withBlank.WaitFor("foreground"), window);
  for (const std::string& line : without.Lines()) EXPECT_FALSE(line.starts_with("foreground")) << line;
}

TEST(InstanceControlTest, LowerCaseCreateIsAConnectionName) {
  // Not the wizard: a name, which the name check then refuses with its
  // message, since a slash cannot be part of a file name.
  ProbeProcess lower(u"/create");
  ASSERT_TRUE(lower.WaitForEnd());
  const auto box = lower.WaitFor("box");
  ASSERT_TRUE(box);
  EXPECT_NE(box->find("\"/create\" is not a valid connection name"), std::string::npos) << *box;
}

// The wizards' probes share their arguments: each test gives its own their
// own close event, and fills the create wizard or not.
class WizardProbeTest : public testing::Test {
 protected:
  WizardProbeTest() { SetTestVariable(u"ORVEX_PROBE_TAG", FreshName()); }
  ~WizardProbeTest() override {
    SetTestVariable(u"ORVEX_PROBE_TAG", std::nullopt);
    SetTestVariable(u"ORVEX_PROBE_CREATE", std::nullopt);
    for (const std::u16string& name : made_) {
      EXPECT_TRUE(ConnectionProfile(platform::ProgramFolder()).DeleteFiles(name).Succeeded());
      (void)platform::DeleteShortcut(platform::SpecialFolder::Programs,
                                     FormatText(TextId::StartMenuShortcutPath, name));
      (void)platform::DeleteShortcut(platform::SpecialFolder::Desktop, FormatText(TextId::DesktopShortcutPath, name));
    }
  }

  // The next create wizard gets `name` as its user name and is created.
  void CreateNext(const std::u16string& name) {
    made_.push_back(name);
    SetTestVariable(u"ORVEX_PROBE_CREATE", u"10.0.0.1 " + name + u" Pw.1");
  }

  const platform::OleSession ole_;
  const ScratchSpecialFolders specialFolders_;
  std::vector<std::u16string> made_;
};

TEST_F(WizardProbeTest, CreateClosedWithoutOkEndsWithoutAConnectionWindow) {
  ProbeProcess wizard(u"/Create");
  const auto dialog = wizard.WaitFor("dialog");
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->starts_with("103 ")) << *dialog;
  wizard.CloseWindow();
  ASSERT_TRUE(wizard.WaitForEnd());
  for (const std::string& line : wizard.Lines()) EXPECT_FALSE(line.starts_with("window")) << line;
}

TEST_F(WizardProbeTest, CreateForANameWhoseWindowRunsElsewhereBringsThatWindowForward) {
  const std::u16string name = FreshName();
  ProbeProcess first(name);
  const auto window = OpenWindow(first);
  ASSERT_TRUE(window);

  CreateNext(name);
  ProbeProcess creator(u"/Create");
  ASSERT_TRUE(creator.Started());
  ASSERT_TRUE(creator.WaitForEnd());
  const auto lines = creator.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("dialog 103 ")) << lines.front();
  for (const std::string& line : lines) EXPECT_FALSE(line.starts_with("window") || line.starts_with("box")) << line;
  EXPECT_EQ(first.WaitFor("foreground"), window);
}

TEST_F(WizardProbeTest, TwoRemoveWizardsRunAtOnce) {
  // No instance control for the remove wizard: the second one opens too.
  ProbeProcess first(u"/Remove");
  const auto firstDialog = first.WaitFor("dialog");
  ProbeProcess second(u"/Remove");
  const auto secondDialog = second.WaitFor("dialog");
  ASSERT_TRUE(firstDialog);
  ASSERT_TRUE(secondDialog);
  EXPECT_TRUE(firstDialog->starts_with("104 ")) << *firstDialog;
  EXPECT_TRUE(secondDialog->starts_with("104 ")) << *secondDialog;
  for (const ProbeProcess* probe : {&first, &second}) {
    for (const std::string& line : probe->Lines()) EXPECT_NE(line, "ended");
  }

  // One close event for both.
  first.CloseWindow();
  EXPECT_TRUE(first.WaitForEnd());
  EXPECT_TRUE(second.WaitForEnd());
}

}  // namespace

}  // namespace orvex
