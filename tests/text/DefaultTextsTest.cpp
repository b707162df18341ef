#include "text/DefaultTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace orvex {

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

// Every id the program uses, with the placeholders its callers pass, in
// order ("s" a text, "d" a number). A lost text, a new one nobody listed, or a
// placeholder added, dropped or reordered fails here, whatever the wording.
struct Signature {
  StringId id;
  std::string_view placeholders;
};

constexpr Signature kSignatures[] = {
    {190, "s"},    {191, "s"},   {201, "s"},  {202, "s"},  {203, "s"},  {204, "s"},  {205, "s"},  {206, "s"},
    {210, "s"},    {211, "sss"}, {212, "ss"}, {213, "ss"}, {214, "ss"}, {220, ""},   {221, ""},   {222, ""},
    {223, ""},     {224, ""},    {225, ""},   {226, ""},   {227, ""},   {228, ""},   {229, ""},   {230, ""},
    {240, "ssds"}, {241, ""},    {242, "sd"}, {243, "sd"}, {244, "ss"}, {245, ""},   {260, ""},   {261, ""},
    {262, ""},     {263, ""},    {264, ""},   {265, ""},   {270, "s"},  {271, ""},   {272, "s"},  {273, ""},
    {274, "s"},    {280, ""},    {281, ""},   {282, ""},   {283, ""},   {284, "s"},  {285, "s"},  {286, ""},
    {287, ""},     {288, ""},    {300, ""},   {301, ""},   {302, ""},   {303, ""},   {304, "s"},  {310, ""},
    {311, "ssss"}, {312, "s"},   {313, "ds"}, {314, ""},   {315, ""},   {316, "ds"}, {317, "ds"}, {320, ""},
    {321, "ss"},   {322, ""},    {323, ""},   {324, ""},   {330, ""},   {331, ""},   {332, ""},   {333, ""},
    {334, ""},     {335, ""},    {336, ""},
};

// The placeholders of a format as Format.h reads them: "%%" is none.
std::string PlaceholdersOf(std::u16string_view format) {
  std::string found;
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != u'%') continue;
    const char16_t kind = format[++i];
    if (kind == u's' || kind == u'd') found += static_cast<char>(kind);
  }
  return found;
}

TEST(DefaultTexts, EveryUsedIdHasATextWithItsPlaceholders) {
  for (const Signature& row : kSignatures) {
    const auto text = DefaultText(row.id);
    ASSERT_TRUE(text.has_value()) << row.id;
    EXPECT_EQ(PlaceholdersOf(*text), row.placeholders) << row.id;
  }
}

TEST(DefaultTexts, EveryTextIsOneThatIsUsed) {
  for (const DefaultTextEntry& entry : DefaultTexts()) {
    const bool listed = std::any_of(std::begin(kSignatures), std::end(kSignatures),
                                    [&](const Signature& row) { return row.id == entry.id; });
    EXPECT_TRUE(listed) << entry.id;
  }
}

TEST(DefaultTexts, ReadingPlaceholdersSkipsEscapedPercentSigns) {
  EXPECT_EQ(PlaceholdersOf(u"%d%% of %s, %x %"), "ds");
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

}  // namespace orvex
