// The program's three dialog templates as compiled into the program: read
// back through ProgramResource and the template reader, they must hold the
// layouts the dialogs are designed with.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Resources.h"
#include "platform/ui/model/DialogTemplate.h"
#include "resources/resource.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::DialogTemplate;
using platform::ProgramResource;
using platform::ReadDialogTemplate;
using platform::ResourceType;

// Window styles by value (the tests build without the Windows headers).
constexpr std::uint32_t kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000, kDisabled = 0x08000000,
                        kCaption = 0x00C00000, kBorder = 0x00800000, kVScroll = 0x00200000, kSysMenu = 0x00080000,
                        kGroup = 0x00020000, kTabStop = 0x00010000;
constexpr std::uint32_t kModalFrame = 0x80, kSetFont = 0x40, kAppWindow = 0x00040000;
constexpr std::uint32_t kLowerCase = 0x10, kPassword = 0x20, kAutoHScroll = 0x80, kMultiLine = 0x4, kAutoVScroll = 0x40,
                        kReadOnly = 0x800;  // edit
constexpr std::uint32_t kStaticType = 0x1F, kLeftText = 0x0, kBitmap = 0xE, kRealSizeImage = 0x800,
                        kSunken = 0x1000;  // static
constexpr std::uint32_t kButtonType = 0xF, kPushButton = 0x0, kDefPushButton = 0x1, kAutoCheckBox = 0x3;
constexpr std::uint32_t kComboType = 0x3, kDropDownList = 0x3;  // combo box
constexpr std::uint32_t kNotify = 0x1, kSort = 0x2, kMultipleSel = 0x8, kExtendedSel = 0x800,
                        kNoIntegralHeight = 0x100;  // list box
// Numbers that stand for the predefined window classes in a template, in place of a class name.
constexpr std::uint16_t kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kComboBox = 0x85;

// One expected control. Rows stand in the order of the records in the template and are matched by
// position, because IDC_STATIC occurs more than once in a dialog.
struct ControlRow {
  std::int32_t id;
  std::uint16_t windowClass;
  std::int16_t x, y, cx, cy;
  // The style bits under `mask` must be exactly `bits`: what must be set
  // and what must not.
  std::uint32_t mask, bits;
  // Zero means that the title is not compared, which is the case for every row but the pictures.
  std::uint16_t picture = 0;  // bitmap shown by a picture control
};

constexpr std::uint32_t kEditBits = kBorder | kTabStop | kAutoHScroll;
// Holds more bits than kEditBits, so that unwanted styles are caught too. A server field must give
// exactly 0x810090 under the mask 0x088108B4: border, tab stop, horizontal scrolling and lower
// case set; password, multi-line, read-only and disabled clear.
constexpr std::uint32_t kEditMask = kEditBits | kLowerCase | kPassword | kMultiLine | kReadOnly | kDisabled;
// kLeftText is 0, so a label passes only if all the type bits and kSunken are clear.
constexpr std::uint32_t kLabelMask = kStaticType | kSunken;
constexpr std::uint32_t kPictureMask = kStaticType | kRealSizeImage;
constexpr std::uint32_t kPictureBits = kBitmap | kRealSizeImage;
// The same bits as for a label, but separator rows expect kSunken, so the value must be 0x1000
// with a type number of 0.
constexpr std::uint32_t kSeparatorMask = kStaticType | kSunken;
// kGroup is left out, so it goes unchecked unless a row adds it to both its mask and its bits, as
// the first button of the connection window does.
constexpr std::uint32_t kButtonMask = kButtonType | kTabStop | kDisabled;
// kDropDownList fills both type bits, so any other kind of combo box fails.
constexpr std::uint32_t kComboMask = kComboType | kVScroll | kTabStop;

// The NamedCase base is initialized by the first inner braces of each row, before the id.
struct DialogRow : NamedCase {
  std::uint16_t id;
  std::uint32_t style, exStyle;
  std::int16_t cx, cy;
  std::u16string title, faceName;
  std::vector<ControlRow> controls;
};

// Unlike the two wizards, this window is visible from its template and has no system menu style.
// Buttons 1 and 2 are the standard OK and Cancel ids, written as numbers for want of the Windows
// headers. The log's mask includes kTabStop and kAutoHScroll but its bits do not, so both must be
// clear.
const DialogRow kConnectionWindow{
    {"ConnectionWindow"},
    IDD_ORVEXGUI_DIALOG,
    kPopup | kVisible | kCaption | kModalFrame | kSetFont,
    kAppWindow,
    227,
    266,
    u"Orvex - Name",
    u"Microsoft Sans Serif",
    {
        {IDC_STATIC, kStatic, 7, 7, 213, 84, kPictureMask, kPictureBits, IDB_BANNER},
        {IDC_SERVER_LABEL, kStatic, 9, 101, 51, 8, kLabelMask, kLeftText},
        {IDC_SERVER, kEdit, 54, 98, 110, 12, kEditMask, kEditBits | kLowerCase},
        {IDC_PROTOCOL, kComboBox, 167, 98, 53, 30, kComboMask, kDropDownList | kVScroll},
        {IDC_USER_LABEL, kStatic, 9, 117, 51, 8, kLabelMask, kLeftText},
        {IDC_USER, kEdit, 54, 114, 166, 12, kEditMask, kEditBits | kLowerCase},
        {IDC_PASSWORD_LABEL, kStatic, 9, 133, 51, 8, kLabelMask, kLeftText},
        {IDC_PASSWORD, kEdit, 54, 130, 166, 12, kEditMask, kEditBits | kPassword},
        {IDC_STATIC, kStatic, 7, 146, 213, 1, kSeparatorMask, kSunken},
        {1, kButton, 7, 151, 68, 14, kButtonMask | kGroup, kDefPushButton | kTabStop | kGroup},
        {IDC_SUBMIT_LOG, kButton, 79, 151, 68, 14, kButtonMask, kPushButton | kTabStop | kDisabled},
        {2, kButton, 151, 150, 68, 14, kButtonMask, kPushButton | kTabStop},
        {IDC_LOG, kEdit, 7, 171, 213, 88, kEditMask | kAutoVScroll | kVScroll | kTabStop,
         kBorder | kMultiLine | kReadOnly | kAutoVScroll | kVScroll | kDisabled},
    }};

// The separator runs across the full width of 323 at y 192, exactly where the picture (0 + 192)
// ends; a change to one of these needs the other.
const DialogRow kCreateWizard{
    {"CreateWizard"},
    IDD_CREATE_DIALOG,
    kPopup | kCaption | kSysMenu | kModalFrame | kSetFont,
    0,
    323,
    221,
    u"Orvex - Create new connection",
    u"MS Shell Dlg",
    {
        {IDC_STATIC, kStatic, 0, 0, 109, 192, kPictureMask, kPictureBits, IDB_WIZARD},
        {IDC_CREATE_INTRO, kStatic, 126, 11, 183, 61, kLabelMask, kLeftText},
        {IDC_SERVER_LABEL, kStatic, 126, 100, 57, 8, kLabelMask, kLeftText},
        {IDC_SERVER, kEdit, 169, 97, 137, 12, kEditMask, kEditBits | kLowerCase},
        {IDC_USER_LABEL, kStatic, 126, 117, 58, 8, kLabelMask, kLeftText},
        {IDC_USER, kEdit, 169, 114, 137, 12, kEditMask, kEditBits | kLowerCase},
        {IDC_PASSWORD_LABEL, kStatic, 126, 134, 58, 8, kLabelMask, kLeftText},
        {IDC_PASSWORD, kEdit, 169, 131, 137, 12, kEditMask, kEditBits | kPassword},
        {IDC_PROTOCOL_LABEL, kStatic, 126, 82, 56, 8, kLabelMask, kLeftText},
        {IDC_PROTOCOL, kComboBox, 169, 79, 137, 30, kComboMask, kDropDownList | kVScroll},
        {IDC_DESKTOP_SHORTCUT, kButton, 126, 163, 173, 10, kButtonMask, kAutoCheckBox | kTabStop},
        {1, kButton, 181, 200, 58, 14, kButtonMask, kDefPushButton | kTabStop},
        {2, kButton, 249, 200, 58, 14, kButtonMask, kPushButton | kTabStop},
        {IDC_STATIC, kStatic, 0, 192, 323, 1, kSeparatorMask, kSunken},
    }};

// The list's mask names kMultipleSel and kExtendedSel while its bits omit them, so the list must
// allow only a single selection.
const DialogRow kRemoveWizard{
    {"RemoveWizard"},
    IDD_REMOVE_DIALOG,
    kPopup | kCaption | kSysMenu | kModalFrame | kSetFont,
    0,
    323,
    221,
    u"Orvex - Remove connection",
    u"MS Shell Dlg",
    {
        {IDC_STATIC, kStatic, 0, 0, 109, 192, kPictureMask, kPictureBits, IDB_WIZARD},
        {IDC_REMOVE_INTRO, kStatic, 126, 11, 187, 43, kLabelMask, kLeftText},
        {IDC_CONNECTIONS, kListBox, 125, 53, 188, 124,
         kNotify | kSort | kMultipleSel | kExtendedSel | kNoIntegralHeight | kVScroll | kBorder | kTabStop,
         kNotify | kSort | kNoIntegralHeight | kVScroll | kBorder | kTabStop},
        {1, kButton, 188, 200, 58, 14, kButtonMask, kDefPushButton | kTabStop},
        {2, kButton, 256, 200, 58, 14, kButtonMask, kPushButton | kTabStop},
        {IDC_STATIC, kStatic, 0, 192, 323, 1, kSeparatorMask, kSunken},
    }};

class CompiledDialogTest : public testing::TestWithParam<DialogRow> {
 protected:
  // The id comes from the current parameter, so each test below runs once per dialog.
  std::span<const std::uint8_t> Bytes() const { return ProgramResource(ResourceType::Dialog, GetParam().id); }
};

TEST_P(CompiledDialogTest, HeaderIsTheDesignedOne) {
  const auto dialog = ReadDialogTemplate(Bytes());
  // Stops here on an empty result, since everything after it dereferences the dialog.
  ASSERT_TRUE(dialog) << "dialog " << GetParam().id << " missing or unreadable";
  const auto& header = dialog->header;
  EXPECT_TRUE(header.extended);
  EXPECT_EQ(header.style, GetParam().style);
  EXPECT_EQ(header.exStyle, GetParam().exStyle);
  EXPECT_EQ(header.x, 0);
  EXPECT_EQ(header.y, 0);
  EXPECT_EQ(header.cx, GetParam().cx);
  EXPECT_EQ(header.cy, GetParam().cy);
  EXPECT_TRUE(header.menu.IsNone());
  EXPECT_TRUE(header.windowClass.IsNone());
  EXPECT_EQ(header.title, GetParam().title);
  // The members are point size, whether the dialog has a menu, weight, italic and face name. The
  // second must therefore agree with the menu check above.
  EXPECT_EQ(header.font, (platform::TemplateFont{8, false, 400, 0, GetParam().faceName}));
  EXPECT_EQ(header.controlCount, GetParam().controls.size());
}

TEST_P(CompiledDialogTest, ControlsAreTheDesignedOnesInOrder) {
  const auto dialog = ReadDialogTemplate(Bytes());
  ASSERT_TRUE(dialog);
  // Must be fatal: the loop uses one index for both lists.
  ASSERT_EQ(dialog->items.size(), GetParam().controls.size());
  for (std::size_t i = 0; i < dialog->items.size(); ++i) {
    const auto& item = dialog->items[i];
    const auto& row = GetParam().controls[i];
    SCOPED_TRACE(testing::Message() << "control #" << i << " id " << row.id);
    EXPECT_EQ(item.id, row.id);
    // True marks a class stored as a number; the name part then stays empty.
    EXPECT_EQ(item.windowClass, (platform::NameOrOrdinal{true, row.windowClass, {}}));
    EXPECT_EQ(item.x, row.x);
    EXPECT_EQ(item.y, row.y);
    EXPECT_EQ(item.cx, row.cx);
    EXPECT_EQ(item.cy, row.cy);
    // The masks of the rows do not contain these two bits, so they are checked here for all
    // controls alike.
    EXPECT_EQ(item.style & (kChild | kVisible), kChild | kVisible);
    // Only the bits under the mask count. The full style is printed in hexadecimal on failure, to
    // be compared with the constants above.
    EXPECT_EQ(item.style & row.mask, row.bits) << std::hex << item.style;
    EXPECT_EQ(item.exStyle, 0u);
    EXPECT_TRUE(item.creationData.empty());
    // A picture control stores the number of its bitmap in the title field.
    if (row.picture) {
      EXPECT_EQ(item.title, (platform::NameOrOrdinal{true, row.picture, {}}));
    }
  }
}

// The scaler walks the records one by one; the walk must land on the same
// records as reading the template whole.
TEST_P(CompiledDialogTest, WalkingRecordByRecordFindsEveryControl) {
  const auto bytes = Bytes();
  auto position = platform::FirstDialogItem(bytes);
  for (const auto& row : GetParam().controls) {
    ASSERT_TRUE(position);
    // Records start on multiples of 4 counted from the start of the template, not from a memory
    // address.
    EXPECT_EQ(*position % 4, 0u);
    const auto item = platform::ReadDialogItem(bytes, *position);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, row.id);
    position = platform::NextDialogItem(bytes, *position);
  }
  ASSERT_TRUE(position);
  // After the last control the walk must stand at the very end, which shows that no bytes are left
  // over.
  EXPECT_EQ(*position, bytes.size());
}

// Every shortened copy of a real template is refused whole, and nothing is
// read beyond its end (each copy is its own allocation of exactly that
// size, so AddressSanitizer sees any read past it).
TEST_P(CompiledDialogTest, EveryTruncationIsRefused) {
  const auto bytes = Bytes();
  ASSERT_FALSE(bytes.empty());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
    EXPECT_FALSE(ReadDialogTemplate(cut)) << "length " << length;
    // A copy cut somewhere among its records still has a whole header, so a first position may be
    // found although the template as a whole is refused.
    if (const auto first = platform::FirstDialogItem(cut)) {
      EXPECT_LE(*first, cut.size());
      // The font comes before the records, so whenever a first position exists the font must be
      // readable too.
      EXPECT_TRUE(platform::ReadTemplateFont(cut));
      if (const auto next = platform::NextDialogItem(cut, *first)) {
        EXPECT_LE(*next, cut.size());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CompiledDialogTest, testing::Values(kConnectionWindow, kCreateWizard, kRemoveWizard),
                         CaseName());

// Labels carry their default texts, so a dialog shown before its texts are
// set already reads right; the wizards' introductions are multi-line.
TEST(CompiledDialogTexts, LabelsCarryTheirTexts) {
  // The indexes below follow the rows of the tables above: in kCreateWizard, 1 is the
  // introduction, 10 the check box and 11 button 1. Inserting or moving a control means changing
  // them as well.
  const auto create = ReadDialogTemplate(ProgramResource(ResourceType::Dialog, IDD_CREATE_DIALOG));
  ASSERT_TRUE(create);
  // The first 47 units are the 45 of the sentence plus the line break, so only the opening of the
  // longer text is compared.
  EXPECT_EQ(create->items[1].title.name.substr(0, 47), u"This wizard will create new Orvex connection.\r\n");
  EXPECT_EQ(create->items[10].title.name, u"Add a shortcut to this connection to my desktop.");
  EXPECT_EQ(create->items[11].title.name, u"Create");

  const auto remove = ReadDialogTemplate(ProgramResource(ResourceType::Dialog, IDD_REMOVE_DIALOG));
  ASSERT_TRUE(remove);
  EXPECT_EQ(remove->items[1].title.name,
            u"This wizard will remove Orvex connection.\r\n\r\nPlease select a connection to remove. Once "
            u"selected, click \"Remove\" button to remove.");

  // In kConnectionWindow, 1 is the server label, 9 is button 1 and 11 is button 2.
  const auto window = ReadDialogTemplate(ProgramResource(ResourceType::Dialog, IDD_ORVEXGUI_DIALOG));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->items[1].title.name, u"IP Address:");
  EXPECT_EQ(window->items[9].title.name, u"Connect");
  EXPECT_EQ(window->items[11].title.name, u"Close");
}

}  // namespace
