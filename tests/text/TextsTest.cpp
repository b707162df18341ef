#include "text/Texts.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace orvex {

namespace {

class TextsTest : public testing::Test {
 protected:
  void UseLanguageFile(std::string_view content) {
    folder_.Write("default.lang", content);
    table_.LoadFromFolder(folder_.Wide());
    BindLanguageTable(&table_);
  }
  // The bound table is a member of the fixture and dies with it, so the pointer must be cleared
  // first.
  void TearDown() override { BindLanguageTable(nullptr); }

  TempFolder folder_;
  LanguageTable table_;
};

TEST_F(TextsTest, BuiltInTextsWithoutALanguageTable) {
  EXPECT_EQ(LoadText(TextId::ConnectButton), u"Connect");
  EXPECT_EQ(FormatText(TextId::TitleConnected, u"Default"), u"Orvex - Default is Connected");
  EXPECT_EQ(FormatText(TextId::OpenVpnCommandLine, u"C:\\Orvex", u"home", u"home"),
            u"\"C:\\Orvex\\openorvex.exe\" --service \"home\" 0 --config \"home.ovpn\"");
}

TEST_F(TextsTest, ProfileHeaderIsExactNarrowBytes) {
  EXPECT_EQ(FormatTextA(TextId::ConfigHeader, "Auto", "10.0.0.1", 993, "alice"),
            "#Orvex Auto 10.0.0.1 993\r\n\r\n# client related\r\nauth-user-pass alice.pass\r\n");
}

// The expected line is compared whole, so an added field would fail here.
TEST_F(TextsTest, ConnectLineNamesEverythingButThePassword) {
  EXPECT_EQ(FormatText(TextId::LogConnectClicked, u"home", u"Auto", u"vpn.example.com", u"alice"),
            u"CLICK connect button with name=home proto=Auto ip=vpn.example.com user=alice\r\n");
}

TEST_F(TextsTest, LanguageFileOverridesFormatsAndPatterns) {
  UseLanguageFile("204=%s ist verbunden\n223=^x$\n");
  EXPECT_EQ(FormatText(TextId::TitleConnected, u"Büro"), u"Büro ist verbunden");
  EXPECT_EQ(LoadTextA(TextId::AddressPattern), "^x$");
  EXPECT_EQ(LoadText(TextId::ConnectButton), u"Connect");
}

// With one argument, "%d" takes "home", the four "%s" give nothing and "%n" is copied, which
// leaves five blanks in between. The second format has one placeholder, so the other arguments are
// dropped.
TEST_F(TextsTest, OverriddenFormatWithWrongPlaceholdersIsHarmless) {
  UseLanguageFile("204=%d %s %s %s %s %n\n240=%s\n");
  EXPECT_EQ(FormatText(TextId::TitleConnected, u"home"), u"home     %n");
  EXPECT_EQ(FormatTextA(TextId::ConfigHeader, "Auto", "10.0.0.1", 993, "alice"), "Auto");
}

TEST_F(TextsTest, EmptyOverrideGivesEmptyFormats) {
  UseLanguageFile("204=\n");
  EXPECT_EQ(FormatText(TextId::TitleConnected, u"home"), u"");
}

}  // namespace

}  // namespace orvex
