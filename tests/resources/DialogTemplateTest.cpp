// The template reader over hand-made templates: both header forms, every
// shape of the menu, class and title fields, and broken templates.
#include "platform/ui/model/DialogTemplate.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/resources/ByteBuilder.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::DialogItem;
using platform::NameOrOrdinal;
using platform::TemplateFont;

constexpr std::uint32_t kSetFont = 0x40;
// Does not contain kSetFont, so a shape with this style alone is written without any font fields.
constexpr std::uint32_t kPopupCaption = 0x80C00000;
constexpr std::int32_t kItemId = 4242;

// A variable-length field as a test writes it.
using Field = std::function<void(ByteBuilder&)>;
// A single zero unit marks an absent field.
const Field kNone = [](ByteBuilder& b) { b.U16(0); };
// Captures by value, because the returned function runs after the argument is gone.
Field Ordinal(std::uint16_t number) {
  return [number](ByteBuilder& b) { b.Ordinal(number); };
}
// An empty text would write the same single zero unit as kNone, so an empty name cannot be told
// from an absent field.
Field Name(std::u16string text) {
  return [text](ByteBuilder& b) { b.String(text); };
}

// What WriteHeader is to write; a case overrides only the members it is about. Designated
// initializers must follow the declaration order, so moving a member here breaks cases that name
// several.
struct HeaderShape {
  bool extended = true;
  std::uint32_t style = kPopupCaption | kSetFont;
  Field menu = kNone;
  Field windowClass = kNone;
  std::u16string title = u"Title";
  std::uint16_t pointSize = 8;
  std::uint16_t weight = 400;
  std::uint8_t italic = 0;
  std::uint8_t charSet = 1;
  std::u16string faceName = u"MS Shell Dlg";
};

// Writes a header without padding after it, so its size may be no multiple of 4. The extended form
// has a version, a signature and a help id, and stores the extended style before the style; the
// plain form starts with the style. With the default shape the result is 74 bytes: 26 fixed, 2
// each for menu and class, 12 for the title, 6 for the font numbers and 26 for the face name.
void WriteHeader(ByteBuilder& b, const HeaderShape& shape, std::uint16_t controlCount) {
  if (shape.extended) {
    b.U16(1).U16(0xFFFF).U32(0x11223344).U32(0x00040000).U32(shape.style);
  } else {
    b.U32(shape.style).U32(0x00040000);
  }
  // The negative x shows whether the reader keeps the sign of 16-bit coordinates.
  b.U16(controlCount).I16(-3).I16(4).I16(227).I16(266);
  shape.menu(b);
  shape.windowClass(b);
  b.String(shape.title);
  // The font fields exist only if the style says so, and weight, italic and character set only in
  // the extended form.
  if (shape.style & kSetFont) {
    b.U16(shape.pointSize);
    if (shape.extended) b.U16(shape.weight).U8(shape.italic).U8(shape.charSet);
    b.String(shape.faceName);
  }
}

// An extended control record; records begin on a 4-byte boundary.
void WriteItem(ByteBuilder& b, std::int32_t id, const Field& windowClass, const Field& title,
               const std::vector<std::uint8_t>& creationData = {}) {
  // Adds nothing if the caller has aligned already, so a test can align first and note where the
  // record will start.
  b.Align4();
  // These fixed fields take 24 bytes. Their values differ from one another, so a reader that swaps
  // two fields is noticed.
  b.U32(7).U32(0x200).U32(0x50010000).I16(10).I16(-20).I16(30).I16(40).I32(id);
  windowClass(b);
  title(b);
  // The byte count is written even when there is no creation data, so a record without any ends in
  // two zero bytes.
  b.U16(static_cast<std::uint16_t>(creationData.size())).Append(creationData);
}

struct FontCase : NamedCase {
  HeaderShape shape;
  TemplateFont expected;
};

class TemplateFontTest : public testing::TestWithParam<FontCase> {};

// The font as read, and the first record found right after the header
// however long its fields are.
TEST_P(TemplateFontTest, ReadsFontAndFindsTheFirstRecord) {
  ByteBuilder b;
  WriteHeader(b, GetParam().shape, 1);
  // For the default shape the 74 bytes of header are padded to 76, which is the position expected
  // below.
  b.Align4();
  const std::size_t firstItem = b.Size();
  WriteItem(b, kItemId, Ordinal(0x80), Name(u"OK"));

  EXPECT_EQ(platform::ReadTemplateFont(b.Bytes()), GetParam().expected);
  EXPECT_EQ(platform::FirstDialogItem(b.Bytes()), firstItem);
  const auto header = platform::ReadDialogHeader(b.Bytes());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->extended, GetParam().shape.extended);
  EXPECT_EQ(header->style, GetParam().shape.style);
  EXPECT_EQ(header->exStyle, 0x00040000u);
  EXPECT_EQ(header->controlCount, 1);
  EXPECT_EQ(header->x, -3);
  EXPECT_EQ(header->y, 4);
  EXPECT_EQ(header->cx, 227);
  EXPECT_EQ(header->cy, 266);
  EXPECT_EQ(header->title, GetParam().shape.title);
  EXPECT_EQ(header->firstItem, firstItem);
  // The whole-template reader refuses the plain form, so only extended shapes go through it.
  if (GetParam().shape.extended) {
    EXPECT_EQ(header->helpId, 0x11223344u);
    const auto dialog = platform::ReadDialogTemplate(b.Bytes());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->items.at(0).id, kItemId);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, TemplateFontTest,
    testing::Values(
        FontCase{{"Extended"}, {}, {8, false, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"ExtendedWeightAndItalicCount"},
                 {.pointSize = 10, .weight = 700, .italic = 1, .faceName = u"Arial"},
                 {10, false, 700, 1, u"Arial"}},
        FontCase{{"WithoutSetFontIsTahoma"}, {.style = kPopupCaption}, {8, false, 400, 0, u"Tahoma"}},
        FontCase{
            {"WithoutSetFontKeepsMenu"}, {.style = kPopupCaption, .menu = Ordinal(5)}, {8, true, 400, 0, u"Tahoma"}},
        FontCase{{"OrdinalMenuAndClass"},
                 {.menu = Ordinal(7), .windowClass = Ordinal(0x8002)},
                 {8, true, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"NamedMenuAndClass"},
                 {.menu = Name(u"MAINMENU"), .windowClass = Name(u"OrvexClass")},
                 {8, true, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"NamedMenuOrdinalClass"},
                 {.menu = Name(u"M"), .windowClass = Ordinal(32770)},
                 {8, true, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"EmptyTitleAndOddLengths"}, {.title = u"", .faceName = u"Tahoma"}, {8, false, 400, 0, u"Tahoma"}},
        FontCase{{"NegativePointSizeAsStored"}, {.pointSize = 65528}, {65528, false, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"CharacterSetIsNotPartOfTheFont"}, {.charSet = 0xEE}, {8, false, 400, 0, u"MS Shell Dlg"}},
        FontCase{{"Plain"},
                 {.extended = false, .menu = Ordinal(3), .pointSize = 9, .faceName = u"Courier"},
                 {9, true, 0, 0, u"Courier"}},
        FontCase{{"PlainWithoutSetFont"},
                 {.extended = false, .style = kPopupCaption, .windowClass = Name(u"C")},
                 {8, false, 400, 0, u"Tahoma"}}),
    CaseName());

// The font result leaves out the character set, so the header is where it must be preserved. The
// count of 0 also shows that a template with no controls is valid and yields an empty list.
TEST(DialogHeader, KeepsTheStoredCharacterSetAndFields) {
  ByteBuilder b;
  WriteHeader(b, {.menu = Name(u"MAINMENU"), .windowClass = Ordinal(0x8002), .charSet = 0xEE}, 0);
  const auto header = platform::ReadDialogHeader(b.Bytes());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->charSet, 0xEE);
  EXPECT_EQ(header->menu, (NameOrOrdinal{false, 0, u"MAINMENU"}));
  EXPECT_EQ(header->windowClass, (NameOrOrdinal{true, 0x8002, {}}));
  const auto dialog = platform::ReadDialogTemplate(b.Bytes());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->items.empty());
}

// Records of every shape, one after another: each is found where the
// previous one ends, rounded up to 4 bytes.
TEST(DialogItems, ReadsEveryShapeOfRecord) {
  ByteBuilder b;
  WriteHeader(b, {}, 5);
  std::vector<std::size_t> positions;
  // Notes the aligned start of each record before writing it, giving the walk below positions that
  // do not come from the reader.
  const auto item = [&](std::int32_t id, const Field& windowClass, const Field& title,
                        const std::vector<std::uint8_t>& data = {}) {
    b.Align4();
    positions.push_back(b.Size());
    WriteItem(b, id, windowClass, title, data);
  };
  // With the default header this record starts at 76 and takes 46 bytes: 24 fixed, 4 for the
  // class, 16 for the title and 2 for the count. It ends at 122, so the next one starts at 124.
  item(1, Ordinal(0x80), Name(u"Connect"));
  item(-1, Ordinal(0x82), Ordinal(129));
  item(1004, Name(u"SysListView32"), kNone);
  item(-2, Ordinal(0x81), Name(u"x"), {0xAA, 0xBB, 0xCC});
  // The largest 32-bit id, and an odd length of 41 bytes, so the template does not end on a 4-byte
  // boundary.
  item(0x7FFFFFFF, Name(u"Odd"), Name(u"ab"), {0x01});

  const auto dialog = platform::ReadDialogTemplate(b.Bytes());
  ASSERT_TRUE(dialog);
  const std::vector<DialogItem>& items = dialog->items;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].helpId, 7u);
  EXPECT_EQ(items[0].exStyle, 0x200u);
  EXPECT_EQ(items[0].style, 0x50010000u);
  EXPECT_EQ(items[0].x, 10);
  EXPECT_EQ(items[0].y, -20);
  EXPECT_EQ(items[0].cx, 30);
  EXPECT_EQ(items[0].cy, 40);
  EXPECT_EQ(items[0].windowClass, (NameOrOrdinal{true, 0x80, {}}));
  EXPECT_EQ(items[0].title, (NameOrOrdinal{false, 0, u"Connect"}));
  EXPECT_EQ(items[1].id, -1);
  EXPECT_EQ(items[1].title, (NameOrOrdinal{true, 129, {}}));
  EXPECT_EQ(items[2].windowClass, (NameOrOrdinal{false, 0, u"SysListView32"}));
  EXPECT_TRUE(items[2].title.IsNone());
  EXPECT_EQ(items[3].creationData, (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(items[4].id, 0x7FFFFFFF);
  EXPECT_EQ(items[4].creationData, (std::vector<std::uint8_t>{0x01}));

  // The same records again, this time found one at a time; both ways must agree.
  auto position = platform::FirstDialogItem(b.Bytes());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    ASSERT_EQ(position, positions[i]) << "record " << i;
    EXPECT_EQ(platform::ReadDialogItem(b.Bytes(), *position)->id, items[i].id);
    position = platform::NextDialogItem(b.Bytes(), *position);
  }
  // After the last record: the end of the template, where nothing is read.
  ASSERT_TRUE(position);
  // The last record runs from 256 to 297. Rounding up would give 300, beyond the template, so the
  // result has to stop at the size itself.
  EXPECT_EQ(*position, b.Size());
  EXPECT_FALSE(platform::ReadDialogItem(b.Bytes(), *position));
  EXPECT_FALSE(platform::NextDialogItem(b.Bytes(), *position));
}

struct BrokenCase : NamedCase {
  // A function rather than the bytes, so the template is built when the test runs.
  std::function<std::vector<std::uint8_t>()> bytes;
  // Tells where the damage lies: false if it is in the header or font, true if those are whole and
  // the refusal comes later.
  bool headerReadable;
};

class BrokenTemplateTest : public testing::TestWithParam<BrokenCase> {};

// Broken templates are refused; what can be read of them is read only
// within their bytes (each is an allocation of exactly its size).
TEST_P(BrokenTemplateTest, IsRefusedWithoutReadingPastItsEnd) {
  const std::vector<std::uint8_t> bytes = GetParam().bytes();
  EXPECT_FALSE(platform::ReadDialogTemplate(bytes));
  EXPECT_EQ(platform::ReadDialogHeader(bytes).has_value(), GetParam().headerReadable);
  EXPECT_EQ(platform::ReadTemplateFont(bytes).has_value(), GetParam().headerReadable);
  EXPECT_EQ(platform::FirstDialogItem(bytes).has_value(), GetParam().headerReadable);
  if (const auto first = platform::FirstDialogItem(bytes)) {
    EXPECT_LE(*first, bytes.size());
    if (const auto next = platform::NextDialogItem(bytes, *first)) {
      EXPECT_LE(*next, bytes.size());
    }
  }
}

std::vector<std::uint8_t> HeaderOnly(const HeaderShape& shape, std::uint16_t controlCount) {
  ByteBuilder b;
  WriteHeader(b, shape, controlCount);
  return b.Bytes();
}

// The fixed part of an extended header with DS_SETFONT and no records.
ByteBuilder FixedPart() {
  ByteBuilder b;
  // These 26 bytes end just before the menu field, so a case can append exactly the variable
  // fields it wants to break. The control count is 0, so a refusal cannot be due to absent
  // records.
  b.U16(1).U16(0xFFFF).U32(0).U32(0).U32(kSetFont).U16(0).I16(0).I16(0).I16(1).I16(1);
  return b;
}

// Removes one 16-bit unit, which is the terminator when the bytes end with a string. The input
// must hold at least 2 bytes, or the size would wrap around.
std::vector<std::uint8_t> WithoutLastUnit(std::vector<std::uint8_t> bytes) {
  bytes.resize(bytes.size() - 2);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BrokenTemplateTest,
    testing::Values(
        BrokenCase{{"Empty"}, [] { return std::vector<std::uint8_t>{}; }, false},
        BrokenCase{{"OnlyTheSignature"},
                   [] {
                     return std::vector<std::uint8_t>{1, 0, 0xFF, 0xFF};
                   },
                   false},
        BrokenCase{{"FixedPartCut"}, [] { return WithoutLastUnit(FixedPart().Bytes()); }, false},
        BrokenCase{{"MenuOrdinalCut"}, [] { return FixedPart().U16(0xFFFF).Bytes(); }, false},
        BrokenCase{{"MenuNameNotTerminated"}, [] { return FixedPart().Units(u"MENU").Bytes(); }, false},
        BrokenCase{
            {"TitleNotTerminated"}, [] { return WithoutLastUnit(HeaderOnly({.style = kPopupCaption}, 0)); }, false},
        BrokenCase{{"FaceNameNotTerminated"}, [] { return WithoutLastUnit(HeaderOnly({}, 0)); }, false},
        BrokenCase{
            {"FontCutAfterPointSize"}, [] { return FixedPart().U16(0).U16(0).String(u"T").U16(8).Bytes(); }, false},
        BrokenCase{{"FewerRecordsThanCounted"},
                   [] {
                     ByteBuilder b;
                     WriteHeader(b, {}, 3);
                     WriteItem(b, 1, Ordinal(0x80), Name(u"a"));
                     WriteItem(b, 2, Ordinal(0x80), Name(u"b"));
                     return b.Bytes();
                   },
                   true},
        BrokenCase{{"CreationDataPastTheEnd"},
                   [] {
                     ByteBuilder b;
                     WriteHeader(b, {}, 1);
                     WriteItem(b, 1, Ordinal(0x80), Name(u"a"));
                     auto bytes = b.Bytes();
                     bytes[bytes.size() - 2] = 0xFF;  // creation data: 255 bytes that are not there
                     return bytes;
                   },
                   true},
        BrokenCase{{"ClassNameNotTerminated"},
                   [] {
                     ByteBuilder b;
                     WriteHeader(b, {}, 1);
                     b.Align4().U32(0).U32(0).U32(0).I16(0).I16(0).I16(1).I16(1).I32(5).Units(u"Button");
                     return b.Bytes();
                   },
                   true},
        BrokenCase{{"TitleOrdinalCut"},
                   [] {
                     ByteBuilder b;
                     WriteHeader(b, {}, 1);
                     b.Align4().U32(0).U32(0).U32(0).I16(0).I16(0).I16(1).I16(1).I32(5).Ordinal(0x80).U16(0xFFFF);
                     return b.Bytes();
                   },
                   true},
        BrokenCase{{"PlainFormIsNotReadWhole"}, [] { return HeaderOnly({.extended = false}, 0); }, true},
        BrokenCase{{"WrongSignatureIsPlainForm"},
                   [] {
                     auto bytes = HeaderOnly({}, 0);
                     bytes[2] = 0xFE;
                     return bytes;
                   },
                   true}),
    CaseName());

// Positions the caller got wrong are refused too.
TEST(DialogItems, PositionsOutsideTheTemplateAreRefused) {
  ByteBuilder b;
  WriteHeader(b, {}, 1);
  WriteItem(b, 1, Ordinal(0x80), Name(u"a"));
  const auto& bytes = b.Bytes();
  // The end itself is refused as well as anything beyond it. The largest value matters because
  // adding a record's 24 fixed bytes to it wraps around to 23, which would pass a simple
  // comparison with the size.
  for (const std::size_t position : {bytes.size(), bytes.size() + 1, bytes.size() + 4096, std::size_t(-1)}) {
    EXPECT_FALSE(platform::ReadDialogItem(bytes, position)) << position;
    EXPECT_FALSE(platform::NextDialogItem(bytes, position)) << position;
  }
}

}  // namespace
