#pragma once
// One connection as a dialog edits it, and the files that store it in the
// program's folder: <name>.ovpn, the OpenVPN client configuration, and
// <name>.pass, the credentials file the configuration points OpenVPN to. A
// configuration the program builds starts with a marker line
// "#Orvex <protocol> <server> <port>" that tells it, when read back, what it
// was built from; the site template OrvexGUI.tpl follows the connection
// blocks byte for byte. A configuration whose marker names "Customized" was
// written by hand: only its server and port are ever substituted.
//
// Every path, file format and input pattern is a text of the string table,
// so a language file can change them. File contents and patterns are narrow
// text; names and paths are wide. The profile does not hold the connection
// name: every file operation takes it, and refuses a name that is not a
// plain connection name (IsPlainConnectionName; for deletion a plain
// file-name stem, IsPlainFileStem) without touching any file.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/ui/DropDownList.h"
#include "text/StringIds.h"

namespace orvex {

// The outcome of storing (or deleting) a connection's files.
struct [[nodiscard]] ProfileWriteResult {
  // The path id (ConfigPath, CredentialsPath) of the file that could not be
  // stored; 0 when every file that had to change holds its new content.
  StringId failedFile = 0;
  // How that file failed: the step and the system's error code. A name
  // that is not a plain connection name fails before any step, with
  // platform::kErrorInvalidName.
  platform::FileWriteResult write;

  bool Succeeded() const { return failedFile == 0; }
};

// The message a dialog shows for a failed store: the system's error code
// and its text for it, in the form of the log's line for a failed system
// call (text 313), without the line end.
std::u16string ProfileWriteFailureText(const ProfileWriteResult& result);

// A connection's settings as its files give them back.
struct StoredConnection {
  std::u16string protocol;    // the marker's protocol value; "Auto" when there is no marker
  std::u16string serverText;  // host, with ":port" added unless the port is the default
  std::u16string userName;
  std::u16string password;

  bool operator==(const StoredConnection&) const = default;
};

class ConnectionProfile {
 public:
  static constexpr std::int32_t kDefaultPort = 993;
  // A longer file reads as empty, and a longer template is not used.
  static constexpr std::uint32_t kMaxFileSize = 131072;

  // The profile of the running program's folder.
  ConnectionProfile();
  // The profile of the files in `folder` (no trailing separator).
  explicit ConnectionProfile(std::u16string folder);

  std::u16string Folder() const { return folder_; }

  // Searches `text` with the pattern of string `patternId`: "." matches line
  // ends too, "^" is only the start and "$" only the very end of the text,
  // \w and \d are ASCII, case counts. On a match the captures become groups
  // 1 to 3 (empty where a group took no part); on none they stay as they were.
  // A pattern that does not compile matches nothing.
  bool MatchPattern(StringId patternId, std::string_view text);

  // The file whose path is string `pathId` formatted with the folder and
  // `name` (the connection name; empty for the template): its whole content,
  // or empty when it is missing, unreadable, empty or longer than kMaxFileSize.
  std::string ReadProfileFile(StringId pathId, const std::u16string& name) const;
  // Replaces that file with `content` in one step; a failure leaves the old
  // file as it was. The credentials file is readable by its owner only, as
  // it holds the password in clear.
  [[nodiscard]] ProfileWriteResult WriteProfileFile(StringId pathId, const std::u16string& name,
                                                    std::string_view content) const;

  // Builds and stores both files of connection `name` from the server, port,
  // user name and password that a successful Validate has set. A file whose
  // content would not change is not rewritten. Stops at the first file that
  // cannot be stored, so that nobody goes on with an old configuration or
  // password unawares.
  [[nodiscard]] ProfileWriteResult WriteFiles(const std::u16string& name, const std::u16string& protocol);
  // Reads both files back. Changes the captures, not the settings.
  StoredConnection ReadFiles(const std::u16string& name);
  // Deletes the credentials file, then the configuration; a file already
  // gone counts as deleted. A failure names the file that could not be
  // deleted (FileWriteStep::Delete): the configuration stays in place when
  // the credentials file could not be deleted. Takes any plain file-name
  // stem (IsPlainFileStem): a hand-made connection's name may lie outside
  // the code page; any other name fails before any step, as a write does.
  [[nodiscard]] ProfileWriteResult DeleteFiles(const std::u16string& name) const;

  // The protocol choices come from string 221, "value=label" pairs separated
  // by commas, read once at construction. The first choice ("Customized") is
  // only ever shown for a connection whose file names it.
  const std::vector<std::u16string>& ProtocolValues() const { return protocolValues_; }
  const std::vector<std::u16string>& ProtocolLabels() const { return protocolLabels_; }
  // The index of `value` (exact, case-sensitive; the last of duplicates), or -1.
  int FindProtocol(std::u16string_view value) const;
  // The value at `index`; empty for an index outside the list.
  std::u16string ProtocolAt(int index) const;
  // Fills an empty box for a connection with `protocol` ("" for a new one):
  // a Customized connection gets its one label, every other connection the
  // labels from the second on, with its own protocol (else "UDP") selected.
  void FillProtocolBox(const std::u16string& protocol, platform::DropDownList& box) const;

  // Checks the server address, user name and password (already trimmed)
  // against strings 223, 226 and 229 in that order and sets the settings on
  // the way. Gives 0, or the id of the message for the first refused input.
  StringId Validate(const std::u16string& serverText, const std::u16string& userText,
                    const std::u16string& passwordText);
  // `text` without the white space at both ends.
  static std::u16string TrimText(std::u16string_view text);

  const std::string& Server() const { return server_; }
  std::int32_t Port() const { return port_; }
  const std::string& UserName() const { return userName_; }
  const std::string& Password() const { return password_; }
  // Groups 1, 2 and 3 of the last successful MatchPattern.
  const std::array<std::string, 3>& Captures() const { return captures_; }

 private:
  void ParseProtocolList();
  std::string BuildConfig(const std::u16string& name, const std::u16string& protocol) const;
  std::string SubstituteCustomized(const std::string& config) const;

  std::u16string folder_;
  std::vector<std::u16string> protocolValues_;
  std::vector<std::u16string> protocolLabels_;
  std::string server_;
  std::int32_t port_ = kDefaultPort;
  std::string userName_;
  std::string password_;
  std::array<std::string, 3> captures_;
};

}  // namespace orvex
