// The create wizard on the in-memory window system: what it shows, what
// Create writes and places, and how it fails.
#include "profiles/COrvexCreateDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/resource.h"
#include "tests/profiles/WizardFixture.h"
#include "tests/support/NamedCase.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

constexpr char16_t kServer[] = u"10.0.0.1";
constexpr char16_t kPassword[] = u"Pw.s3cret-42";

// Copies each UTF-16 unit into one char, so the text given to it must be ASCII.
std::string Narrow(const std::u16string& ascii) { return std::string(ascii.begin(), ascii.end()); }

// The configuration the wizard builds for `name` without a site template.
std::string Config(const std::u16string& name, const std::string& protocol, const std::string& server, bool udp,
                   bool tcp) {
  std::string text = "#Orvex " + protocol + " " + server + " 993\r\n\r\n# client related\r\nauth-user-pass " +
                     Narrow(name) + ".pass\r\n";
  if (udp) text += "<connection>\r\nremote " + server + " 993 udp\r\n</connection>\r\n";
  if (tcp) text += "<connection>\r\nremote " + server + " 993 tcp\r\nconnect-retry 12\r\n</connection>\r\n";
  return text;
}

class CreateWizardTest : public testing::Test, public WizardFixture {
 protected:
  // Runs a wizard on the program folder; `user` acts on it.
  ui::DialogResult RunWizard(std::function<void(WindowHandle)> user) {
    COrvexCreateDlg wizard(Folder().u16string());
    const ui::DialogResult result = RunDialog(wizard, std::move(user));
    connectionName_ = wizard.GetConnectionName();
    return result;
  }

  void Fill(WindowHandle dialog, const std::u16string& server, const std::u16string& user,
            const std::u16string& password) {
    EXPECT_TRUE(Type(dialog, IDC_SERVER, server));
    EXPECT_TRUE(Type(dialog, IDC_USER, user));
    EXPECT_TRUE(Type(dialog, IDC_PASSWORD, password));
  }

  bool HasFiles(const std::u16string& name) const {
    return Exists(Narrow(name) + ".ovpn") || Exists(Narrow(name) + ".pass");
  }

  std::u16string connectionName_;
};

TEST_F(CreateWizardTest, OpensWithItsTextsUdpSelectedAndTheFocusOnTheServer) {
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    EXPECT_EQ(windows_.State(dialog)->text, u"Orvex - Create new connection");
    EXPECT_EQ(Text(dialog, IDC_PROTOCOL_LABEL), u"Protocol:");
    EXPECT_EQ(Text(dialog, IDC_SERVER_LABEL), u"IP address:");
    EXPECT_EQ(Text(dialog, IDC_USER_LABEL), u"Username:");
    EXPECT_EQ(Text(dialog, IDC_PASSWORD_LABEL), u"Password:");
    EXPECT_EQ(Text(dialog, IDC_DESKTOP_SHORTCUT), u"Add a shortcut to this connection to my desktop.");
    EXPECT_EQ(Text(dialog, ui::CommandId::Ok), u"Create");
    EXPECT_EQ(Text(dialog, ui::CommandId::Cancel), u"Quit");
    EXPECT_TRUE(Text(dialog, IDC_CREATE_INTRO).starts_with(u"This wizard will create new Orvex connection.\r\n"));

    const auto protocol = windows_.State(windows_.DialogItem(dialog, IDC_PROTOCOL));
    EXPECT_EQ(protocol->items, (std::vector<std::u16string>{u"Auto", u"UDP", u"TCP"}));
    EXPECT_EQ(protocol->selected, 1);
    EXPECT_EQ(windows_.State(windows_.DialogItem(dialog, IDC_DESKTOP_SHORTCUT))->check, 1);
    for (const int edit : {IDC_SERVER, IDC_USER, IDC_PASSWORD}) {
      const auto state = windows_.State(windows_.DialogItem(dialog, edit));
      EXPECT_EQ(state->text, u"");
      EXPECT_EQ(state->textLimit, 64);
    }
    EXPECT_EQ(windows_.FocusedWindow(), windows_.DialogItem(dialog, IDC_SERVER));
    // Re-fonted from its template: the scaler's font, not the platform's.
    EXPECT_NE(windows_.State(dialog)->font, ui::FontHandle::None);
    EXPECT_EQ(windows_.Font(windows_.State(windows_.DialogItem(dialog, IDC_SERVER))->font)->height, -11);
    Click(dialog, ui::CommandId::Cancel);
  });
  EXPECT_EQ(result, ui::CommandId::Cancel);
}

TEST_F(CreateWizardTest, CreateWritesBothFilesAndBothShortcutsAndHandsTheNameBack) {
  const std::u16string name = FreshName("alice");
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, std::u16string(u"  ") + kServer + u" ", u"\t" + name + u"  ", u" " + std::u16string(kPassword));
    Click(dialog, ui::CommandId::Ok);
  });
  ASSERT_EQ(result, ui::CommandId::Ok);
  EXPECT_TRUE(windows_.MessageBoxes().empty());
  EXPECT_EQ(connectionName_, name);
  EXPECT_EQ(Read(Narrow(name) + ".ovpn"), Config(name, "UDP", "10.0.0.1", true, false));
  EXPECT_EQ(Read(Narrow(name) + ".pass"), Narrow(name) + "\r\n" + Narrow(kPassword) + "\r\n");

  for (const auto& shortcut : {StartMenuShortcut(name), DesktopShortcut(name)}) {
    ASSERT_TRUE(shortcut);
    EXPECT_EQ(shortcut->target, RunningProgramPath());
    EXPECT_EQ(shortcut->arguments, name);
    EXPECT_EQ(shortcut->description, u"Connect to Orvex " + name);
  }
}

TEST_F(CreateWizardTest, TypedCapitalsAppearInLowerCaseAndNameTheConnection) {
  const std::u16string name = FreshName("bob");
  std::u16string shouted = name;
  for (char16_t& c : shouted) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 0x20 : c);
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, u"VPN.Example.ORG", shouted, u"PassWord");
    EXPECT_EQ(Text(dialog, IDC_SERVER), u"vpn.example.org");
    EXPECT_EQ(Text(dialog, IDC_USER), name);
    EXPECT_EQ(Text(dialog, IDC_PASSWORD), u"PassWord");  // the password keeps its case
    Click(dialog, ui::CommandId::Ok);
  });
  ASSERT_EQ(result, ui::CommandId::Ok);
  EXPECT_EQ(connectionName_, name);
  EXPECT_TRUE(Exists(Narrow(name) + ".ovpn"));
}

TEST_F(CreateWizardTest, TcpChosenWritesTheTcpBlockOnly) {
  const std::u16string name = FreshName("tcp");
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, kServer, name, kPassword);
    EXPECT_TRUE(platform::headless::Choose(windows_, dialog, IDC_PROTOCOL, 2));
    Click(dialog, ui::CommandId::Ok);
  });
  ASSERT_EQ(result, ui::CommandId::Ok);
  EXPECT_EQ(Read(Narrow(name) + ".ovpn"), Config(name, "TCP", "10.0.0.1", false, true));
}

TEST_F(CreateWizardTest, DesktopBoxClearedMakesOnlyTheStartMenuShortcut) {
  const std::u16string name = FreshName("nodesk");
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, kServer, name, kPassword);
    Click(dialog, IDC_DESKTOP_SHORTCUT);
    Click(dialog, ui::CommandId::Ok);
  });
  ASSERT_EQ(result, ui::CommandId::Ok);
  EXPECT_TRUE(StartMenuShortcut(name));
  EXPECT_FALSE(DesktopShortcut(name));
}

struct Failure : NamedCase {
  const char16_t* server;
  const char16_t* user;  // "" for a fresh name
  const char16_t* password;
  // nullptr keeps the built-in texts; otherwise this is the content of a language file that breaks
  // one shortcut's link path.
  const char* languageFile;
  StringId message;
  // False when the input is refused, since nothing is written then; true when a shortcut fails,
  // because the files come first.
  bool filesWritten;
  // True only when the desktop shortcut is the one that fails, as the start-menu shortcut is made
  // before it.
  bool startMenuShortcut;
};

class CreateWizardFailure : public CreateWizardTest, public testing::WithParamInterface<Failure> {};

TEST_P(CreateWizardFailure, IsShownAndTheWizardStaysWithTheTrimmedInput) {
  const Failure& row = GetParam();
  if (row.languageFile) UseLanguageFile(row.languageFile);
  const std::u16string name = *row.user ? std::u16string(row.user) : FreshName("fail");
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, u" " + std::u16string(row.server) + u" ", u" " + name + u"\t", u" " + std::u16string(row.password));
    Click(dialog, ui::CommandId::Ok);
    // Still open, with the blanks gone from every edit.
    EXPECT_TRUE(windows_.Exists(dialog));
    EXPECT_EQ(Text(dialog, IDC_SERVER), row.server);
    EXPECT_EQ(Text(dialog, IDC_USER), name);
    EXPECT_EQ(Text(dialog, IDC_PASSWORD), row.password);
    Click(dialog, ui::CommandId::Cancel);
  });
  EXPECT_EQ(result, ui::CommandId::Cancel);

  const auto boxes = windows_.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  const std::u16string expected =
      row.message == TextId::ConnectionNameInvalid ? FormatText(row.message, name) : LoadText(row.message);
  EXPECT_EQ(boxes[0].text, expected);
  EXPECT_EQ(boxes[0].caption, u"Orvex - Fail to create new connection");
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);

  EXPECT_EQ(Exists(Narrow(name) + ".ovpn"), row.filesWritten);
  EXPECT_EQ(Exists(Narrow(name) + ".pass"), row.filesWritten);
  EXPECT_EQ(StartMenuShortcut(name).has_value(), row.startMenuShortcut);
  EXPECT_FALSE(DesktopShortcut(name));
}

// The shortcut failures come from link paths (a language file can set
// them) whose folder lies in a folder that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateWizardFailure,
    testing::Values(
        Failure{{"ServerRefused"}, u"10.0.0.1:0", u"", u"pw", nullptr, TextId::AddressInvalid, false, false},
        Failure{{"UserRefused"}, u"10.0.0.1", u"alice@@example", u"pw", nullptr, TextId::UserNameInvalid, false, false},
        Failure{{"PasswordRefused"}, u"10.0.0.1", u"", u"pass word!", nullptr, TextId::PasswordInvalid, false, false},
        Failure{{"DeviceName"}, u"10.0.0.1", u"con", u"pw", nullptr, TextId::ConnectionNameInvalid, false, false},
        Failure{{"StartMenuShortcut"},
                u"10.0.0.1",
                u"",
                u"pw",
                "270=\\\\no-such-folder\\\\Orvex\\\\Connect to %s.lnk\n",
                TextId::StartMenuShortcutFailed,
                true,
                false},
        Failure{{"DesktopShortcut"},
                u"10.0.0.1",
                u"",
                u"pw",
                "272=\\\\no-such-folder\\\\Orvex\\\\Orvex %s.lnk\n",
                TextId::DesktopShortcutFailed,
                true,
                true}),
    CaseName());

// The wizard never places shortcuts for files it could not write.
TEST_F(CreateWizardTest, FileThatCannotBeWrittenIsShownAndNoShortcutIsMade) {
  const std::u16string name = FreshName("unwritten");
  // A folder where the configuration belongs cannot be replaced by a file.
  ASSERT_TRUE(std::filesystem::create_directory(Folder() / (Narrow(name) + ".ovpn")));
  const platform::FileWriteResult failure = platform::ReplaceWholeFile(Folder().u16string() + u"\\" + name + u".ovpn",
                                                                       "x", platform::FileAccess::FolderDefault);
  ASSERT_FALSE(failure.Succeeded());

  ExpectCreateStopsAtTheFiles(name, {ProfileWriteFailureText({TextId::ConfigPath, failure})});
}

struct CancelWay : NamedCase {
  void (*press)(platform::headless::HeadlessWindowSystem&, ui::WindowHandle);
};

class CreateWizardCancel : public CreateWizardTest, public testing::WithParamInterface<CancelWay> {};

TEST_P(CreateWizardCancel, AfterAFailedCreateWritesNothingMore) {
  UseLanguageFile("270=\\\\no-such-folder\\\\Orvex\\\\Connect to %s.lnk\n");
  const std::u16string name = FreshName("quit");
  const ui::DialogResult result = RunWizard([&](WindowHandle dialog) {
    Fill(dialog, kServer, name, kPassword);
    Click(dialog, ui::CommandId::Ok);  // files written, start-menu shortcut refused
    ASSERT_TRUE(std::filesystem::remove(Folder() / (Narrow(name) + ".pass")));
    GetParam().press(windows_, dialog);
  });
  EXPECT_EQ(result, ui::CommandId::Cancel);
  EXPECT_TRUE(Exists(Narrow(name) + ".ovpn"));
  EXPECT_FALSE(Exists(Narrow(name) + ".pass"));
  EXPECT_EQ(windows_.MessageBoxes().size(), 1u);
  EXPECT_FALSE(DesktopShortcut(name));
}

INSTANTIATE_TEST_SUITE_P(Ways, CreateWizardCancel,
                         testing::Values(CancelWay{{"QuitButton"},
                                                   [](platform::headless::HeadlessWindowSystem& w, ui::WindowHandle d) {
                                                     platform::headless::Click(w, d, ui::CommandId::Cancel);
                                                   }},
                                         CancelWay{{"Escape"},
                                                   [](platform::headless::HeadlessWindowSystem& w, ui::WindowHandle d) {
                                                     platform::headless::PressEscape(w, d);
                                                   }},
                                         CancelWay{{"CloseBox"},
                                                   [](platform::headless::HeadlessWindowSystem& w, ui::WindowHandle d) {
                                                     platform::headless::PressCloseBox(w, d);
                                                   }}),
                         CaseName());

TEST_F(CreateWizardTest, SecondCreateOverAConnectionRewritesOnlyWhatChanged) {
  const std::u16string name = FreshName("again");
  const auto create = [&](const std::u16string& server) {
    return RunWizard([&](WindowHandle dialog) {
      Fill(dialog, server, name, kPassword);
      Click(dialog, ui::CommandId::Ok);
    });
  };
  ASSERT_EQ(create(kServer), ui::CommandId::Ok);
  // Files the second Create leaves alone keep this time.
  // Whole seconds: every file system keeps them exactly.
  const auto old = std::chrono::floor<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() -
                                                            std::chrono::hours(24 * 365));
  for (const char* ending : {".ovpn", ".pass"})
    std::filesystem::last_write_time(Folder() / (Narrow(name) + ending), old);
  const auto startMenu = platform::ShortcutPath(platform::SpecialFolder::Programs, StartMenuLink(name));
  ASSERT_TRUE(startMenu);
  std::filesystem::last_write_time(std::filesystem::path(*startMenu), old);

  ASSERT_EQ(create(u"10.0.0.2"), ui::CommandId::Ok);
  EXPECT_EQ(Read(Narrow(name) + ".ovpn"), Config(name, "UDP", "10.0.0.2", true, false));
  EXPECT_GT(std::filesystem::last_write_time(Folder() / (Narrow(name) + ".ovpn")), old);
  EXPECT_EQ(std::filesystem::last_write_time(Folder() / (Narrow(name) + ".pass")), old);
  // The shortcut is made again: no question, no box.
  EXPECT_GT(std::filesystem::last_write_time(std::filesystem::path(*startMenu)), old);
  EXPECT_TRUE(windows_.MessageBoxes().empty());
}

}  // namespace

}  // namespace orvex
