#include "profiles/ConnectionProfile.h"

#include <optional>

#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "platform/Regex.h"
#include "platform/SystemErrorText.h"
#include "profiles/ConnectionName.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// The template's path is formatted with the empty text in place of a name;
// every other path needs a plain connection name.
std::optional<std::u16string> ProfilePath(StringId pathId, const std::u16string& folder, const std::u16string& name) {
  const bool allowed = name.empty() ? pathId == TextId::TemplatePath : IsPlainConnectionName(name);
  if (!allowed) return std::nullopt;
  return FormatText(pathId, folder, name);
}

}  // namespace

std::u16string ProfileWriteFailureText(const ProfileWriteResult& result) {
  const platform::SystemErrorCode error = result.write.error;
  return ConnectionProfile::TrimText(
      FormatText(TextId::LogRunFailed, static_cast<std::int32_t>(error), platform::SystemErrorText(error)));
}

ConnectionProfile::ConnectionProfile() : ConnectionProfile(platform::ProgramFolder()) {}

ConnectionProfile::ConnectionProfile(std::u16string folder) : folder_(std::move(folder)) { ParseProtocolList(); }

bool ConnectionProfile::MatchPattern(StringId patternId, std::string_view text) {
  const platform::Regex pattern(LoadTextA(patternId), {.dotMatchesAll = true, .dollarEndOnly = true});
  const auto match = pattern.Search(text);
  if (!match) return false;
  // Group n lands in captures_[n - 1]: after the address pattern, captures_[0] is the server and
  // captures_[1] the port.
  for (std::size_t n = 1; n <= captures_.size(); ++n) captures_[n - 1] = match->Group(n).value_or("");
  return true;
}

std::string ConnectionProfile::ReadProfileFile(StringId pathId, const std::u16string& name) const {
  std::string content;
  // A file that cannot be read reads as empty, as a missing one does.
  if (const auto path = ProfilePath(pathId, folder_, name)) (void)platform::ReadWholeFile(*path, kMaxFileSize, content);
  return content;
}

ProfileWriteResult ConnectionProfile::WriteProfileFile(StringId pathId, const std::u16string& name,
                                                       std::string_view content) const {
  const auto path = ProfilePath(pathId, folder_, name);
  // A refused name reports pathId too, because Succeeded looks only at failedFile.
  if (!path) return {pathId, {std::nullopt, platform::kErrorInvalidName}};
  const auto access =
      pathId == TextId::CredentialsPath ? platform::FileAccess::OwnerOnly : platform::FileAccess::FolderDefault;
  const platform::FileWriteResult written = platform::ReplaceWholeFile(*path, content, access);
  if (written.Succeeded()) return {};
  return {pathId, written};
}

ProfileWriteResult ConnectionProfile::DeleteFiles(const std::u16string& name) const {
  if (!IsPlainFileStem(name)) return {TextId::CredentialsPath, {std::nullopt, platform::kErrorInvalidName}};
  // The credentials go first: if that fails, the configuration remains, so the remove dialog,
  // which lists configurations, still offers the connection for another try.
  for (const StringId pathId : {TextId::CredentialsPath, TextId::ConfigPath}) {
    // The path is formatted directly, since ProfilePath would refuse a name outside the code page.
    if (platform::FileWriteResult deleted = platform::DeleteFileIfPresent(FormatText(pathId, folder_, name));
        !deleted.Succeeded())
      return {pathId, deleted};
  }
  return {};
}

}  // namespace orvex
