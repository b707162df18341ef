#include "text/DefaultTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultTexts, EveryTextBelongsToTheProgramsIdRange) {
  for (const DefaultTextEntry& entry : DefaultTexts()) {
    EXPECT_GE(entry.id, 190) << entry.id;
    EXPECT_LE(entry.id, 336) << entry.id;
    EXPECT_EQ(DefaultText(entry.id), entry.text) << entry.id;
  }
}

TEST(DefaultTexts, IdsWithoutTextGiveNothing) {
  for (const StringId id : {0, 189, 192, 207, 337, 61440}) EXPECT_FALSE(DefaultText(id).has_value()) << id;
}

// The texts whose escapes matter: each character below is the real one the
// program writes, matches or runs.
TEST(DefaultTexts, EscapesAreTheRealCharacters) {
  EXPECT_EQ(DefaultText(TextId::AddressPattern), u"^(\\w[\\w\\.\\-]*)(?:\\:(\\d+)|)$");
  EXPECT_EQ(DefaultText(TextId::CredentialsPattern), std::u16string_view(u"^([^\x0D\x0A]+)\x0D\x0A?([^\x0D\x0A]+)"));
  EXPECT_EQ(DefaultText(TextId::ConfigPath), u"%s\\%s.ovpn");
  EXPECT_EQ(DefaultText(TextId::StartMenuShortcutPath), u"\\Orvex\\Connect to %s.lnk");
}

TEST(DefaultTexts, LogServerIsNobodysHostUntilASiteSetsOne) {
  const std::u16string_view host = DefaultText(TextId::LogServerHost).value();
  EXPECT_TRUE(host.ends_with(u".invalid"));
}

}  // namespace
