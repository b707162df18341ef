// The connection window before and around Connect: what a fresh window
// shows, what it reads from the profile, how it refuses input, trims it,
// replaces the log, and reports a child that cannot be started.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/SystemErrorText.h"
#include "platform/ui/MessageBoxes.h"
#include "profiles/ConnectionProfile.h"
#include "resources/resource.h"
#include "tests/connection/WindowTestFolder.h"
#include "tests/support/NamedCase.h"
#include "text/Texts.h"

namespace orvex {

namespace {

namespace ui = platform::ui;

// Makes an owning copy, because a string view neither converts to std::u16string by itself nor
// joins to a literal with +.
std::u16string Wide(std::u16string_view text) { return std::u16string(text); }

class ConnectionWindowTest : public testing::Test {
 protected:
  // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // as well. Tests that need profile files write them first, so that the window finds them when it
  // starts.
  void Open() {
    window_ = folder_.Open();
    ASSERT_TRUE(window_->Opened());
  }

  // The first two lines of every Connect that gets past the checks.
  std::u16string ConnectLines(std::u16string_view protocol, std::u16string_view server,
                              std::u16string_view user) const {
    // The exit event's name is itself an argument of the command line, so it is built first. The
    // wording comes from the text table: tests that use these lines check arguments and order, not
    // literal words.
    const std::u16string event = FormatText(TextId::ExitEventName, folder_.Name());
    const std::u16string command = FormatText(TextId::OpenVpnCommandLine, folder_.Folder(), event, folder_.Name());
    return FormatText(TextId::LogConnectClicked, folder_.Name(), protocol, server, user) +
           FormatText(TextId::LogRunCommand, command);
  }

  // Declared before window_, so it is destroyed after it: the window has ended before the folder
  // object goes.
  WindowTestFolder folder_;
  std::unique_ptr<ConnectionWindowDriver> window_;
};

TEST_F(ConnectionWindowTest, FreshWindowShowsTheConnectionIdle) {
  folder_.WriteConnection("wait\n");
  ASSERT_NO_FATAL_FAILURE(Open());

  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name());
  EXPECT_TRUE(window_->Visible());
  EXPECT_EQ(window_->Log(), u"Connection logs:");
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Connect");
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_EQ(window_->Text(IDC_SUBMIT_LOG), u"Submit Log");
  EXPECT_FALSE(window_->Enabled(IDC_SUBMIT_LOG));
  EXPECT_EQ(window_->Text(ui::CommandId::Cancel), u"Close");
  EXPECT_EQ(window_->Text(IDC_SERVER_LABEL), u"IP address:");
  EXPECT_EQ(window_->Text(IDC_USER_LABEL), u"Username:");
  EXPECT_EQ(window_->Text(IDC_PASSWORD_LABEL), u"Password:");

  const ui::IconImages idle = ConnectionWindowDriver::System().LoadIconResource(IDI_IDLE);
  ASSERT_NE(idle.bigIcon, ui::IconHandle::None);
  ASSERT_NE(idle.smallIcon, ui::IconHandle::None);
  EXPECT_EQ(window_->WindowStateNow()->bigIcon, idle.bigIcon);
  EXPECT_EQ(window_->WindowStateNow()->smallIcon, idle.smallIcon);

  const auto calls = window_->IconCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].action, ui::NotifyIconAction::Add);
  const ui::NotifyIconRecord& record = calls[0].record;
  EXPECT_EQ(record.owner, window_->Window());
  EXPECT_EQ(record.iconId, 0u);
  EXPECT_EQ(record.flags, ui::NotifyIconFlag::Message | ui::NotifyIconFlag::Icon | ui::NotifyIconFlag::Tip);
  EXPECT_EQ(record.icon, idle.smallIcon);
  EXPECT_EQ(ui::RecordText(record.tip), window_->Title());
  EXPECT_EQ(ui::RecordText(record.info), u"");
  EXPECT_EQ(record.timeout, 0u);
}

TEST_F(ConnectionWindowTest, LogBoxTakesAWholeSessionAndTheFieldsSixtyFourCharacters) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto log = window_->State(IDC_LOG);
  ASSERT_TRUE(log);
  EXPECT_FALSE(log->enabled);
  // The edit control's own default (about 30,000 characters) is lifted.
  EXPECT_GE(log->textLimit, 0x7FFFFFFE);
  for (const int field : {IDC_SERVER, IDC_USER, IDC_PASSWORD}) EXPECT_EQ(window_->State(field)->textLimit, 64);
}

TEST_F(ConnectionWindowTest, FieldsComeFromTheProfileFiles) {
  folder_.WriteFile(folder_.Name() + u".ovpn", "#Orvex UDP 10.0.0.1 1194\r\n");
  folder_.WriteFile(folder_.Name() + u".pass", "bob\r\nsecret\r\n");
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(window_->Text(IDC_SERVER), u"10.0.0.1:1194");
  EXPECT_EQ(window_->Text(IDC_USER), u"bob");
  EXPECT_EQ(window_->Text(IDC_PASSWORD), u"secret");
  const auto box = window_->State(IDC_PROTOCOL);
  EXPECT_EQ(box->items, (std::vector<std::u16string>{u"Auto", u"UDP", u"TCP"}));
  // Index into the list above: 0 is Auto, 1 is UDP, 2 is TCP.
  EXPECT_EQ(box->selected, 1);
}

TEST_F(ConnectionWindowTest, ConnectionWithoutFilesStartsEmptyOnAuto) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The field id is streamed so that a failure tells which of the three controls was not empty.
  for (const int field : {IDC_SERVER, IDC_USER, IDC_PASSWORD}) EXPECT_EQ(window_->Text(field), u"") << field;
  const auto box = window_->State(IDC_PROTOCOL);
  ASSERT_EQ(box->items, (std::vector<std::u16string>{u"Auto", u"UDP", u"TCP"}));
  EXPECT_EQ(box->selected, 0);
}

TEST_F(ConnectionWindowTest, CustomizedConnectionOffersOnlyItsOwnChoice) {
  folder_.WriteConnection("wait\n");
  ASSERT_NO_FATAL_FAILURE(Open());
  const auto box = window_->State(IDC_PROTOCOL);
  // The usual three entries are replaced, not extended, so index 0 stands for Customized here and
  // not for Auto.
  EXPECT_EQ(box->items, std::vector<std::u16string>{u"Customized"});
  EXPECT_EQ(box->selected, 0);
}

// One input and the message expected for it. The NamedCase base is the first part of the
// aggregate, which is why each initializer below opens with the name in braces of its own.
struct RefusedInput : NamedCase {
  const char16_t* server;
  const char16_t* user;
  const char16_t* password;
  StringId message;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConnectionWindowRefuses : public ConnectionWindowTest, public testing::WithParamInterface<RefusedInput> {};

TEST_P(ConnectionWindowRefuses, WithTheChecksMessageAndChangesNothing) {
  const RefusedInput& input = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(window_->Connect(input.server, input.user, input.password));

  const auto boxes = window_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, LoadText(input.message));
  EXPECT_EQ(boxes[0].caption, u"Orvex - " + folder_.Name() + u" - Fail to connect");
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);

  EXPECT_FALSE(folder_.HasFile(folder_.Name() + u".ovpn"));
  EXPECT_FALSE(folder_.HasFile(folder_.Name() + u".pass"));
  EXPECT_EQ(window_->Log(), u"Connection logs:");
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name());
  EXPECT_EQ(window_->IconCalls().size(), 1u);
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_FALSE(window_->Enabled(IDC_SUBMIT_LOG));
}

INSTANTIATE_TEST_SUITE_P(
    Input, ConnectionWindowRefuses,
    testing::Values(RefusedInput{{"EmptyServer"}, u"", u"alice", u"pw", TextId::AddressInvalid},
                    RefusedInput{{"ServerWithABlank"}, u"vpn host", u"alice", u"pw", TextId::AddressInvalid},
                    RefusedInput{{"PortZero"}, u"10.0.0.1:0", u"alice", u"pw", TextId::AddressInvalid},
                    RefusedInput{{"EmptyUser"}, u"10.0.0.1", u"", u"pw", TextId::UserNameInvalid},
                    RefusedInput{{"UserWithTwoAts"}, u"10.0.0.1", u"a@b@c", u"pw", TextId::UserNameInvalid},
                    RefusedInput{{"EmptyPassword"}, u"10.0.0.1", u"alice", u"", TextId::PasswordInvalid},
                    RefusedInput{{"PasswordWithABlank"}, u"10.0.0.1", u"alice", u"pass word", TextId::PasswordInvalid}),
    CaseName());

TEST_F(ConnectionWindowTest, BlanksAroundTheInputAreRemovedInTheControls) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(window_->Connect(u"  10.0.0.1 \t", u" alice ", u"\tpass word  "));
  // Refused for the blank inside the password, but trimmed all the same.
  ASSERT_EQ(window_->MessageBoxes().size(), 1u);
  EXPECT_EQ(window_->Text(IDC_SERVER), u"10.0.0.1");
  EXPECT_EQ(window_->Text(IDC_USER), u"alice");
  EXPECT_EQ(window_->Text(IDC_PASSWORD), u"pass word");

  ASSERT_TRUE(window_->Type(IDC_PASSWORD, u" " + Wide(kPassword) + u"  "));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  EXPECT_EQ(window_->Text(IDC_PASSWORD), kPassword);
  EXPECT_TRUE(window_->Log().starts_with(ConnectLines(u"Auto", kServer, kUser)))
      << platform::WideToNarrow(window_->Log());
}

TEST_F(ConnectionWindowTest, ConnectReplacesTheLogAndARefusalKeepsIt) {
  folder_.WriteConnection("put first run\\n\n");
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::u16string session =
      ConnectLines(u"Customized", kServer, kUser) + u"first run\r\n" + LoadText(TextId::LogDisconnected);

  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  EXPECT_EQ(window_->Log(), session);

  ASSERT_TRUE(window_->Type(IDC_PASSWORD, u""));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  EXPECT_EQ(window_->MessageBoxes().size(), 1u);
  EXPECT_EQ(window_->Log(), session);

  ASSERT_TRUE(window_->Type(IDC_PASSWORD, Wide(kPassword)));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  EXPECT_EQ(window_->Log(), session);
}

TEST_F(ConnectionWindowTest, PasswordNeverReachesTheLog) {
  folder_.WriteConnection("put connected\\n\n");
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  const std::u16string log = window_->Log();
  EXPECT_NE(log.find(u"user=alice"), log.npos);
  EXPECT_EQ(log.find(kPassword), log.npos) << platform::WideToNarrow(log);
  // ... while the credentials file OpenVPN reads has it.
  EXPECT_TRUE(folder_.HasFile(folder_.Name() + u".pass"));
}

TEST_F(ConnectionWindowTest, ChildThatCannotStartIsLoggedWithTheSystemsText) {
  folder_.WriteConnection("wait\n");
  folder_.RemoveExecutable();
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));

  EXPECT_EQ(window_->Log(), ConnectLines(u"Customized", kServer, kUser) +
                                FormatText(TextId::LogRunFailed, platform::kErrorFileNotFound,
                                           platform::SystemErrorText(platform::kErrorFileNotFound)));
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name());
  EXPECT_EQ(window_->IconCalls().size(), 1u);
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Connect");
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_TRUE(window_->Enabled(IDC_SUBMIT_LOG));
  // No child runs: Close ends the program.
  ASSERT_TRUE(window_->Click(ui::CommandId::Cancel));
  EXPECT_EQ(window_->WaitForEnd(), ui::CommandId::Cancel);
}

// Connect never starts OpenVPN with files other than the ones the user
// asked for: a profile file that cannot be stored is shown with the
// system's reason, and nothing starts.
TEST_F(ConnectionWindowTest, ProfileFileThatCannotBeStoredIsShownAndNothingStarts) {
  folder_.WriteConnection("wait\n");
  // A folder where the credentials file belongs: the password cannot be
  // stored, as when another program keeps the file from being replaced.
  const std::u16string credentials = folder_.Folder() + u"\\" + folder_.Name() + u".pass";
  ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(folder_.Folder()) / (folder_.Name() + u".pass")));
  ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::path(folder_.Folder()) / (folder_.Name() + u".pass")));
  const platform::FileWriteResult failure =
      platform::ReplaceWholeFile(credentials, "x", platform::FileAccess::OwnerOnly);
  ASSERT_FALSE(failure.Succeeded());
  ASSERT_NO_FATAL_FAILURE(Open());

  ASSERT_TRUE(window_->Connect(Wide(kServer), Wide(kUser), Wide(kPassword)));
  const auto boxes = window_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, ProfileWriteFailureText({TextId::CredentialsPath, failure}));
  EXPECT_EQ(boxes[0].caption, FormatText(TextId::ConnectFailedCaption, folder_.Name()));
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  EXPECT_EQ(window_->Log(), u"Connection logs:");
  EXPECT_EQ(window_->Title(), u"Orvex - " + folder_.Name());
  EXPECT_EQ(window_->IconCalls().size(), 1u);
  EXPECT_EQ(window_->Text(ui::CommandId::Ok), u"Connect");
  EXPECT_TRUE(window_->Enabled(ui::CommandId::Ok));
  EXPECT_FALSE(window_->Enabled(IDC_SUBMIT_LOG));

  // Once the file can be stored, the same Connect runs the child.
  ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(folder_.Folder()) / (folder_.Name() + u".pass")));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Connecting));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  ASSERT_TRUE(window_->WaitForState(ConnectionState::Disconnected));
  EXPECT_EQ(window_->MessageBoxes().size(), 1u);
}

TEST_F(ConnectionWindowTest, SubmitLogIsOfferedOnlyOnceAConnectGotPastTheChecks) {
  folder_.WriteConnection("wait\n");
  folder_.RemoveExecutable();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_FALSE(window_->Click(IDC_SUBMIT_LOG));
  ASSERT_TRUE(window_->Click(ui::CommandId::Ok));
  const std::u16string log = window_->Log();
  // Possible after a failed start. The built-in log server lies in the
  // reserved .invalid domain, so the upload fails to send; the log stays.
  EXPECT_TRUE(window_->Click(IDC_SUBMIT_LOG));
  ASSERT_TRUE(window_->WaitForMessageBoxes(1));
  EXPECT_EQ(window_->Log(), log);
  const auto boxes = window_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Fail to send request!");
  EXPECT_EQ(boxes[0].caption, u"Fail to submit log");
  EXPECT_EQ(boxes[0].style, ui::MessageBoxStyle::Ok | ui::MessageBoxStyle::IconError);
  EXPECT_TRUE(window_->Visible());
}

}  // namespace

}  // namespace orvex
