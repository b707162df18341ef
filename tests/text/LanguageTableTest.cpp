#include "text/LanguageTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ProgramFolder.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"
#include "text/DefaultTexts.h"

namespace orvex {

namespace {

struct Expect {
  StringId id;
  std::optional<std::u16string> override;  // nullopt: the id has no entry
};

struct FileCase : NamedCase {
  std::string file;
  std::vector<Expect> expected;
};

class LanguageFileTest : public testing::TestWithParam<FileCase> {};

// Checks both views of each id: Lookup must find an entry exactly when the file gives one, and
// GetText must return that entry or the built-in text. An id without either is expected to give an
// empty text.
TEST_P(LanguageFileTest, GivesTheEntriesOfTheFile) {
  TempFolder folder;
  folder.Write("default.lang", GetParam().file);
  LanguageTable table;
  table.LoadFromFolder(folder.Wide());
  for (const Expect& expect : GetParam().expected) {
    SCOPED_TRACE(expect.id);
    if (expect.override) {
      // Lookup is checked on its own because an entry equal to the built-in text would look the
      // same through GetText.
      ASSERT_TRUE(table.Lookup(expect.id).has_value());
      EXPECT_EQ(table.GetText(expect.id), *expect.override);
    } else {
      EXPECT_FALSE(table.Lookup(expect.id).has_value());
      EXPECT_EQ(table.GetText(expect.id), DefaultText(expect.id).value_or(u""));
    }
  }
}

// Takes the length explicitly so that file contents can hold NUL bytes, at which a plain literal
// would be cut off.
std::string Bytes(const char* text, std::size_t length) { return std::string(text, length); }

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFileTest,
    testing::Values(
        FileCase{"LfLines", "300=Verbinden\n301=Trennen\n", {{300, u"Verbinden"}, {301, u"Trennen"}}},
        FileCase{
            "CrLfLinesGiveTheSameTexts", "300=Verbinden\r\n301=Trennen\r\n", {{300, u"Verbinden"}, {301, u"Trennen"}}},
        FileCase{"LastEntryWithoutLineEnd", "300=Verbinden\n301=Trennen", {{301, u"Trennen"}}},
        FileCase{"CrNotBeforeLfStaysInText", "300=a\rb\n301=c\r\r\n", {{300, u"a\rb"}, {301, u"c\r"}}},
        FileCase{"LoneCrLinesRunToTheEnd", "300=a\r301=b\r", {{300, u"a\r301=b\r"}, {301, std::nullopt}}},
        FileCase{"LoneCrStartsALineAfterANonEntry", "note\r300=x", {{300, u"x"}}},
        FileCase{"ByteOrderMarkHidesFirstLine",
                 "\xEF\xBB\xBF"
                 "300=a\n301=b\n",
                 {{300, std::nullopt}, {301, u"b"}}},
        FileCase{"Escapes", "300=a\\nb\\rc\\td\\\\e\\=f\\qg\\", {{300, u"a\nb\rc\td\\e=fqg\\"}}},
        FileCase{"EscapedBackslashDoesNotEscapeAgain", "300=\\\\n", {{300, u"\\n"}}},
        // The CR of a CR LF line end is cut off before the escapes are read:
        // the backslash is then the text's last character and stays.
        FileCase{"BackslashBeforeCrLf", "300=a\\\r\n301=b\r\n", {{300, u"a\\"}, {301, u"b"}}},
        FileCase{"BackslashBeforeLf", "300=a\\\n301=b\n", {{300, u"a\\"}, {301, u"b"}}},
        FileCase{"BackslashBeforeLoneCrEscapesIt", "300=a\\\rb\n", {{300, u"a\rb"}}},
        FileCase{"EscapedBackslashBeforeCrLf", "300=a\\\\\r\n", {{300, u"a\\"}}},
        FileCase{"EqualsSignInText", "321=/log?a=%s&b=%s", {{321, u"/log?a=%s&b=%s"}}},
        FileCase{"LaterEntryWins", "300=first\n300=second\n", {{300, u"second"}}},
        FileCase{"EmptyOverrideWins", "300=\n301=\r\n", {{300, u""}, {301, u""}}},
        FileCase{"LeadingZeros", "000300=x\n", {{300, u"x"}}},
        FileCase{"IdAbove65535UsesLow16Bits", "65726=marker\n", {{190, u"marker"}}},
        FileCase{"HugeIdSaturatesTo65535", "99999999999999999999=x\n", {{65535, u"x"}}},
        FileCase{"BlankOrTabBeforeDigits", " 300=x\n\t301=y\n", {{300, std::nullopt}, {301, std::nullopt}}},
        FileCase{"BlanksAroundEqualsSign",
                 "300 =x\n301= y\n302 = z\n",
                 {{300, std::nullopt}, {301, u" y"}, {302, std::nullopt}}},
        FileCase{"OtherLinesIgnored", "# comment\nfoo=bar\n\n300=x\n12ab\n", {{300, u"x"}}},
        FileCase{"NulEndsTheContent", Bytes("300=ab\0cd\n301=x\n", 16), {{300, u"ab"}, {301, std::nullopt}}},
        FileCase{"FirstByteNul",
                 Bytes("\0"
                       "300=x\n",
                       7),
                 {{300, std::nullopt}}},
        FileCase{"MalformedUtf8BecomesReplacementChar",
                 "300=a\xFF"
                 "b\n",
                 {{300, u"a\uFFFDb"}}},
        FileCase{"Utf8Text", "300=Verbinden \xE2\x82\xAC\n", {{300, u"Verbinden \u20AC"}}}),
    CaseName());

// The text of 300 takes six bytes in UTF-8 and is two characters, yet three UTF-16 units, so
// offset 3 for the next text rules out both other ways of counting. It also shows that no
// terminator lies between the texts.
TEST(LanguageTable, OffsetsCountUtf16CodeUnits) {
  TempFolder folder;
  folder.Write("default.lang", "300=\xC3\xA9\xF0\x9F\x98\x80\n301=z\n");
  LanguageTable table;
  table.LoadFromFolder(folder.Wide());
  const auto first = table.Lookup(300);
  const auto second = table.Lookup(301);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->offset, 0);
  EXPECT_EQ(first->length, 3);  // one unit for U+00E9, two for U+1F600
  EXPECT_EQ(second->offset, 3);
  EXPECT_EQ(second->length, 1);
}

// A file of `size` bytes whose first line overrides 300.
std::string FileOfSize(std::size_t size) {
  // The padding follows the line feed, so it forms a second line without an equals sign and leaves
  // the entry for 300 intact.
  std::string file = "300=sized\n";
  file.resize(size, '#');
  return file;
}

TEST(LanguageTable, ReadsAFileOfExactlyTheLimit) {
  TempFolder folder;
  folder.Write("default.lang", FileOfSize(LanguageTable::kMaxFileSize));
  LanguageTable table;
  table.LoadFromFolder(folder.Wide());
  EXPECT_EQ(table.GetText(300), u"sized");
}

TEST(LanguageTable, IgnoresUnusableFilesWhole) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
  };
  // The oversized file starts with a valid entry for 300, so finding none shows that the file is
  // refused whole and not cut at the limit.
  for (const Case& c : {Case{"one byte too large", FileOfSize(LanguageTable::kMaxFileSize + 1)},
                        Case{"empty", std::string()}, Case{"missing", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.file) folder.Write("default.lang", *c.file);
    LanguageTable table;
    table.LoadFromFolder(folder.Wide());
    EXPECT_FALSE(table.Lookup(300).has_value());
    EXPECT_EQ(table.GetText(300), u"Connect");
  }
}

TEST(LanguageTable, LoadingAgainForgetsEarlierEntries) {
  TempFolder withFile, without;
  withFile.Write("default.lang", "300=x\n");
  LanguageTable table;
  table.LoadFromFolder(withFile.Wide());
  // Makes sure there is an entry to forget; otherwise the last check would pass even if the first
  // load had done nothing.
  ASSERT_EQ(table.GetText(300), u"x");
  // This folder has no default.lang, so the old entries must go even when there is nothing to read
  // in their place.
  table.LoadFromFolder(without.Wide());
  EXPECT_EQ(table.GetText(300), u"Connect");
}

TEST(LanguageTable, FallsBackToTheStringTableOrEmpty) {
  LanguageTable table;
  EXPECT_EQ(table.GetText(204), u"Orvex - %s is Connected");
  EXPECT_EQ(table.GetText(192), u"");  // no text of that id anywhere
  EXPECT_EQ(table.GetTextA(192), "");
}

// U+00E9 becomes the single byte E9 and the Chinese character, which the code page lacks, becomes
// a question mark. The second check shows that built-in texts take the same narrow path.
TEST(LanguageTable, NarrowTextUsesTheCodePage) {
  TempFolder folder;
  folder.Write("default.lang", "300=caf\xC3\xA9 \xE4\xB8\xAD\n");
  LanguageTable table;
  table.LoadFromFolder(folder.Wide());
  EXPECT_EQ(table.GetTextA(300), "caf\xE9 ?");
  EXPECT_EQ(table.GetTextA(301), "Disconnect");
}

// Load takes no folder, so the test has to place its file in the real program folder. A
// default.lang already there is overwritten and then removed.
TEST(LanguageTable, LoadReadsTheFileBesideTheProgram) {
  const std::filesystem::path file = std::filesystem::path(platform::ProgramFolder()) / "default.lang";
  {
    TempFolder scratch;
    scratch.Write("default.lang", "302=Protokoll senden\n");
    std::filesystem::copy_file(scratch.Path() / "default.lang", file,
                               std::filesystem::copy_options::overwrite_existing);
  }
  LanguageTable table;
  table.Load();
  // Removed before the check, so the text has to come from what Load kept in the table.
  std::filesystem::remove(file);
  EXPECT_EQ(table.GetText(302), u"Protokoll senden");
}

}  // namespace

}  // namespace orvex
