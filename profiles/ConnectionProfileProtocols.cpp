// The protocol choices: string 221 as "value=label" pairs, and the box that
// offers them.
#include "profiles/ConnectionProfile.h"
#include "text/Texts.h"

namespace orvex {

// Values run to the next '=' and labels to the next ','. Runs of '=' before
// a value and of ',' before a label are skipped; a value at the very end
// gets an empty label and ends the list.
void ConnectionProfile::ParseProtocolList() {
  const std::u16string list = LoadText(TextId::ProtocolChoices);
  const std::size_t end = list.size();
  std::size_t pos = 0;
  for (;;) {
    pos = list.find_first_not_of(u'=', pos);
    if (pos == std::u16string::npos) return;
    const std::size_t valueEnd = std::min(list.find(u'=', pos), end);
    protocolValues_.push_back(list.substr(pos, valueEnd - pos));
    pos = list.find_first_not_of(u',', valueEnd + 1);
    if (valueEnd == end || pos == std::u16string::npos) {
      protocolLabels_.emplace_back();
      return;
    }
    const std::size_t labelEnd = std::min(list.find(u',', pos), end);
    protocolLabels_.push_back(list.substr(pos, labelEnd - pos));
    pos = labelEnd + 1;
  }
}

int ConnectionProfile::FindProtocol(std::u16string_view value) const {
  for (std::size_t i = protocolValues_.size(); i-- > 0;) {
    if (protocolValues_[i] == value) return static_cast<int>(i);
  }
  return -1;
}

std::u16string ConnectionProfile::ProtocolAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= protocolValues_.size()) return {};
  return protocolValues_[static_cast<std::size_t>(index)];
}

// Item k of the box shows label k + 1, so the caller maps a selection back
// with ProtocolAt(selected + 1); a Customized connection's one item shows
// label 0 and maps back with ProtocolAt(0).
void ConnectionProfile::FillProtocolBox(const std::u16string& protocol, platform::DropDownList& box) const {
  int index = FindProtocol(protocol);
  if (index == 0) {
    box.Select(box.Add(protocolLabels_[0]));
    return;
  }
  if (index < 0) index = FindProtocol(u"UDP");
  for (std::size_t k = 1; k < protocolLabels_.size(); ++k) box.Add(protocolLabels_[k]);
  if (index > 0) box.Select(index - 1);
}

}  // namespace orvex
