// Building, storing and reading back a connection's two files.
#include <string>

#include "platform/CodePage.h"
#include "profiles/ConnectionName.h"
#include "profiles/ConnectionProfile.h"
#include "profiles/OpenVpnConfigWord.h"
#include "profiles/PortNumber.h"
#include "text/Texts.h"

namespace orvex {

namespace {

// Every occurrence of `from`, scanning left to right without overlap.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, done)) {
    result.append(text, done, found - done).append(to);
    done = found + from.size();
  }
  return result.append(text, done);
}

}  // namespace

std::string ConnectionProfile::BuildConfig(const std::u16string& name, const std::u16string& protocol) const {
  // The name stands in the header as the stem of the credentials file's name.
  std::string config = FormatTextA(TextId::ConfigHeader, platform::WideToNarrow(protocol), server_, port_,
                                   OpenVpnConfigWord(platform::WideToNarrow(name)));
  if (protocol != u"TCP") config += FormatTextA(TextId::UdpBlock, server_, port_);
  if (protocol != u"UDP") config += FormatTextA(TextId::TcpBlock, server_, port_);
  return config + ReadProfileFile(TextId::TemplatePath, u"");
}

// A hand-written configuration keeps every byte but the server and port
// pair that its marker names, wherever that pair stands separated by one
// blank or one tab (the marker line included). Call right after the marker
// matched, while the captures hold its server and port.
std::string ConnectionProfile::SubstituteCustomized(const std::string& config) const {
  const std::string replacement = server_ + " " + std::to_string(port_);
  const std::string& oldServer = captures_[1];
  const std::string& oldPort = captures_[2];
  return ReplaceAll(ReplaceAll(config, oldServer + " " + oldPort, replacement), oldServer + "\t" + oldPort,
                    replacement);
}

ProfileWriteResult ConnectionProfile::WriteFiles(const std::u16string& name, const std::u16string& protocol) {
  if (!IsPlainConnectionName(name)) return {TextId::ConfigPath, {std::nullopt, platform::kErrorInvalidName}};
  const std::string oldConfig = ReadProfileFile(TextId::ConfigPath, name);
  std::string newConfig;
  if (protocol != u"Customized") {
    newConfig = BuildConfig(name, protocol);
  } else if (MatchPattern(TextId::MarkerPattern, oldConfig) && !captures_[1].empty() && !captures_[2].empty()) {
    newConfig = SubstituteCustomized(oldConfig);
  } else {
    // The marker is gone (edited, or the file outgrew the limit), or an
    // overridden marker pattern names no server and port: leave the
    // hand-written file alone.
    newConfig = oldConfig;
  }
  if (newConfig != oldConfig) {
    if (ProfileWriteResult written = WriteProfileFile(TextId::ConfigPath, name, newConfig); !written.Succeeded())
      return written;
  }

  const std::string newCredentials = FormatTextA(TextId::CredentialsContent, userName_, password_);
  if (newCredentials == ReadProfileFile(TextId::CredentialsPath, name)) return {};
  return WriteProfileFile(TextId::CredentialsPath, name, newCredentials);
}

StoredConnection ConnectionProfile::ReadFiles(const std::u16string& name) {
  StoredConnection stored{u"Auto", u"", u"", u""};
  if (!IsPlainConnectionName(name)) return stored;
  if (MatchPattern(TextId::MarkerPattern, ReadProfileFile(TextId::ConfigPath, name))) {
    stored.protocol = platform::NarrowToWide(captures_[0]);
    stored.serverText = platform::NarrowToWide(captures_[1]);
    const auto filePort = ParsePortNumber(captures_[2]);
    if (filePort && *filePort != kDefaultPort)
      stored.serverText += u":" + platform::NarrowToWide(std::to_string(*filePort));
  }
  if (MatchPattern(TextId::CredentialsPattern, ReadProfileFile(TextId::CredentialsPath, name))) {
    stored.userName = platform::NarrowToWide(captures_[0]);
    stored.password = platform::NarrowToWide(captures_[1]);
  }
  return stored;
}

}  // namespace orvex
