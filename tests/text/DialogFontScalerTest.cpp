#include "text/DialogFontScaler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/ui/Window.h"
#include "tests/support/NamedCase.h"
#include "tests/support/WindowSystemCases.h"
#include "tests/text/TemplateBytes.h"

namespace orvex {

namespace {

using platform::headless::HeadlessWindowSystem;
using platform::ui::CurrentWindowSystem;
using platform::ui::Dialog;
using platform::ui::FontHandle;
using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Window;
using platform::ui::WindowHandle;

// Both cases of the alphabet, 52 letters, which the divisor in MeasuredUnits counts on.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct Units {
  int x;
  int y;
  int H(int dialogUnits) const { return static_cast<int>(dialogUnits * x * 0.25 + 0.5); }
  int V(int dialogUnits) const { return static_cast<int>(dialogUnits * y * 0.125 + 0.5); }
  Rect Place(int left, int top, int width, int height) const {
    // The right edge is the sum of two rounded values, not one rounded sum: with x 6, left 7 and
    // width 213 give 11 + 320 = 331, where H(220) is 330.
    return {H(left), V(top), H(left) + H(width), V(top) + V(height)};
  }
};

// Base units of `font`, measured as the scaler does.
Units MeasuredUnits(WindowHandle dialog, FontHandle font) {
  const auto measure = CurrentWindowSystem().MeasureFont(dialog, font, kLetters);
  // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
  // rounds it: 312 pixels give 12, then 13 / 2 = 6.
  return {(measure.textWidth / 26 + 1) / 2, measure.charHeight};
}

std::vector<Window> ChildrenOf(WindowHandle dialog) {
  std::vector<Window> children;
  for (const WindowHandle child : CurrentWindowSystem().Children(dialog)) children.emplace_back(child);
  return children;
}

// The font of the dialog's first control that keeps one (pictures keep
// none). A dialog window itself goes on reporting the font it was created
// with, so the controls show which font the scaler gave out.
FontHandle TextFont(WindowHandle dialog) {
  for (const Window& child : ChildrenOf(dialog)) {
    if (child.Font() != FontHandle::None) return child.Font();
  }
  return FontHandle::None;
}

// --- the program's three dialogs, on every window system ---

struct Control {
  int id;
  int x, y, cx, cy;
  bool dropDown = false;
};

struct ProgramDialog {
  int templateId;
  int cx, cy;
  const char16_t* faceName;
  std::vector<Control> controls;  // the layout tables, in template order
};

const std::vector<ProgramDialog>& ProgramDialogs() {
  // The controls in the template's order, a few to a line.
  // clang-format off
  static const std::vector<ProgramDialog> dialogs = {
      {102, 227, 266, u"Microsoft Sans Serif",
       {{-1, 7, 7, 213, 84},       {222, 9, 101, 51, 8},      {1005, 54, 98, 110, 12},
        {1008, 167, 98, 53, 30, true}, {225, 9, 117, 51, 8},  {1006, 54, 114, 166, 12},
        {228, 9, 133, 51, 8},      {1007, 54, 130, 166, 12},  {-1, 7, 146, 213, 1},
        {1, 7, 151, 68, 14},       {1002, 79, 151, 68, 14},   {2, 151, 150, 68, 14},
        {1004, 7, 171, 213, 88}}},
      {103, 323, 221, u"MS Shell Dlg",
       {{-1, 0, 0, 109, 192},      {261, 126, 11, 183, 61},   {222, 126, 100, 57, 8},
        {1005, 169, 97, 137, 12},  {225, 126, 117, 58, 8},    {1006, 169, 114, 137, 12},
        {228, 126, 134, 58, 8},    {1007, 169, 131, 137, 12}, {220, 126, 82, 56, 8},
        {1008, 169, 79, 137, 30, true}, {1009, 126, 163, 173, 10}, {1, 181, 200, 58, 14},
        {2, 249, 200, 58, 14},     {-1, 0, 192, 323, 1}}},
      {104, 323, 221, u"MS Shell Dlg",
       {{-1, 0, 0, 109, 192}, {281, 126, 11, 187, 43}, {1010, 125, 53, 188, 124},
        {1, 188, 200, 58, 14}, {2, 256, 200, 58, 14},  {-1, 0, 192, 323, 1}}},
  };
  // clang-format on
  return dialogs;
}

struct ProgramDialogCase : NamedCase {
  WindowSystemCase windowSystem;
  // An index into ProgramDialogs(), not a template id.
  std::size_t dialog;
};

// One case per window system and dialog, named like "Headless_102". The names stay in a static
// vector so that their c_str() pointers outlive this call, and all are added before the first
// pointer is taken, since a growing vector moves its strings.
std::vector<ProgramDialogCase> ProgramDialogCases() {
  static std::vector<std::string> names;
  std::vector<ProgramDialogCase> cases;
  for (const auto& windowSystem : WindowSystemCases()) {
    for (std::size_t i = 0; i < ProgramDialogs().size(); ++i) {
      names.push_back(std::string(windowSystem.name) + "_" + std::to_string(ProgramDialogs()[i].templateId));
    }
  }
  std::size_t name = 0;
  for (const auto& windowSystem : WindowSystemCases()) {
    for (std::size_t i = 0; i < ProgramDialogs().size(); ++i) {
      cases.push_back({{names[name++].c_str()}, windowSystem, i});
    }
  }
  return cases;
}

class ScaledProgramDialogTest : public testing::TestWithParam<ProgramDialogCase> {
 protected:
  CaseWindowSystem windows_{GetParam().windowSystem};
};

TEST_P(ScaledProgramDialogTest, EveryControlLiesWhereTheFormulasPutIt) {
  const ProgramDialog& expected = ProgramDialogs()[GetParam().dialog];
  auto& system = windows_.System();
  auto& inspection = windows_.Inspection();
  HeadlessWindowSystem* headless = windows_.Headless();
  RunInDialog(expected.templateId, [&](Dialog& dialog) {
    const WindowHandle window = dialog.Handle();
    const Point clientOnScreen = inspection.ClientToScreen(window, {0, 0});
    const FontHandle platformFont = dialog.Self().Font();
    std::vector<bool> keepsFont;
    for (const Window& child : ChildrenOf(window)) keepsFont.push_back(child.Font() != FontHandle::None);
    DialogFontScaler scaler;
    scaler.Attach(system.ProgramResources(), window, expected.templateId, 96.0);

    const FontHandle font = TextFont(window);
    EXPECT_NE(font, platformFont);
    const Units units = MeasuredUnits(window, font);
    if (headless) {
      // 8 points at 96 dots per inch, with the in-memory font metrics.
      EXPECT_EQ(headless->Font(font), (platform::ui::FontDescription{-11, 400, false, 1, expected.faceName}));
      EXPECT_EQ(units.x, 6);
      EXPECT_EQ(units.y, 13);
    }
    const Rect client = inspection.ClientRect(window);
    EXPECT_EQ(client.Width(), units.H(expected.cx));
    EXPECT_EQ(client.Height(), units.V(expected.cy));
    EXPECT_EQ(inspection.ClientToScreen(window, {0, 0}), clientOnScreen) << "the client area keeps its corner";

    const auto children = ChildrenOf(window);
    ASSERT_EQ(children.size(), expected.controls.size());
    ASSERT_EQ(keepsFont.size(), children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Control& control = expected.controls[i];
      SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(control.id));
      EXPECT_EQ(children[i].ControlId(), control.id);
      const Rect placed = units.Place(control.x, control.y, control.cx, control.cy);
      const Rect actual = inspection.ChildRect(children[i].Handle());
      EXPECT_EQ(actual.left, placed.left);
      EXPECT_EQ(actual.top, placed.top);
      EXPECT_EQ(actual.Width(), placed.Width());
      // A drop-down list's height includes its opened list, which the real
      // window system does not count in the closed control's rectangle.
      if (headless || !control.dropDown) {
        EXPECT_EQ(actual.Height(), placed.Height());
      }
      if (keepsFont[i]) {
        EXPECT_EQ(children[i].Font(), font);
      }
    }
  });
}

TEST_P(ScaledProgramDialogTest, DetachGivesEveryControlItsFormerFontBack) {
  const ProgramDialog& expected = ProgramDialogs()[GetParam().dialog];
  auto& system = windows_.System();
  RunInDialog(expected.templateId, [&](Dialog& dialog) {
    const FontHandle platformFont = dialog.Self().Font();
    DialogFontScaler scaler;
    scaler.Attach(system.ProgramResources(), dialog.Handle(), expected.templateId, 96.0);
    // Shows that Attach changed something; without it the checks after Detach could pass with a
    // scaler that does nothing.
    EXPECT_NE(TextFont(dialog.Handle()), platformFont);
    scaler.Detach();
    for (const Window& child : ChildrenOf(dialog.Handle())) {
      if (child.Font() != FontHandle::None) {
        EXPECT_EQ(child.Font(), platformFont);
      }
    }
    // Also fails when no control has a font, a case the loop above would pass over.
    EXPECT_EQ(TextFont(dialog.Handle()), platformFont);
  });
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ScaledProgramDialogTest, testing::ValuesIn(ProgramDialogCases()), CaseName());

// --- details, on the in-memory window system ---

class DialogFontScalerTest : public testing::Test {
 protected:
  // Template id for made-up templates, apart from the program's own 102 to 104.
  static constexpr int kFixture = 900;

  // Opens `templateId`, attaches a scaler at 96 dots per inch and hands the
  // dialog to `check`.
  void Scaled(int templateId, const std::function<void(Dialog&)>& check) {
    RunInDialog(templateId, [&](Dialog& dialog) {
      DialogFontScaler scaler;
      scaler.Attach(windows_.ProgramResources(), dialog.Handle(), templateId, 96.0);
      // The scaler lives until check returns, so check sees the scaled dialog.
      check(dialog);
    });
  }

  // The font the scaler makes for a dialog of `fields` with one label.
  platform::ui::FontDescription ScaledFontOf(TemplateFields fields) {
    // The scaled font is read from a control, so the template needs one that keeps a font.
    ItemFields label;
    label.cx = 20;
    label.cy = 8;
    label.id = 30;
    label.title = u"Label";
    fields.items = {label};
    windows_.AddTemplate(kFixture, fields.Bytes());
    platform::ui::FontDescription font;
    Scaled(kFixture, [&](Dialog& dialog) { font = windows_.Font(TextFont(dialog.Handle())).value(); });
    return font;
  }

  HeadlessWindowSystem windows_;
  // Declared after windows_, so it is destroyed first, while the system it refers to still exists.
  platform::ui::UseWindowSystem use_{windows_};
};

struct PointSizeCase : NamedCase {
  std::uint16_t pointSize;
  int height;
};

class PointSizeTest : public DialogFontScalerTest, public testing::WithParamInterface<PointSizeCase> {};

TEST_P(PointSizeTest, FontHeightIsThePointSizeInPixelsAt96DotsPerInch) {
  TemplateFields fields;
  fields.pointSize = GetParam().pointSize;
  EXPECT_EQ(ScaledFontOf(fields).height, GetParam().height);
}

// At 96 dots per inch a point is 96 / 72 pixels: 8 gives 10.67, so -11; 9 gives 12; 10 gives
// 13.33, so -13. The stored 65528 is -8 as a signed 16-bit number, and its size alone counts.
INSTANTIATE_TEST_SUITE_P(Sizes, PointSizeTest,
                         testing::Values(PointSizeCase{{"Eight"}, 8, -11}, PointSizeCase{{"Nine"}, 9, -12},
                                         PointSizeCase{{"Ten"}, 10, -13},
                                         PointSizeCase{{"MinusEightStoredAs65528"}, 65528, -11}),
                         CaseName());

TEST_F(DialogFontScalerTest, TemplateWeightAndItalicCountButItsCharacterSetDoesNot) {
  TemplateFields fields;
  fields.weight = 700;
  fields.italic = 1;
  // Does not reach the result: the fourth field stays 1, as for a template that leaves charSet
  // alone.
  fields.charSet = 0xEE;
  fields.faceName = u"Verdana";
  EXPECT_EQ(ScaledFontOf(fields), (platform::ui::FontDescription{-11, 700, true, 1, u"Verdana"}));
}

TEST_F(DialogFontScalerTest, TemplateWithoutFontGetsEightPointTahoma) {
  TemplateFields fields;
  // Without this style bit the template carries no font, so size and face must come from the
  // scaler's defaults.
  fields.style &= ~0x40u;
  EXPECT_EQ(ScaledFontOf(fields), (platform::ui::FontDescription{-11, 400, false, 1, u"Tahoma"}));
}

TEST_F(DialogFontScalerTest, MenuAndClassFieldsOfEveryFormAreSkipped) {
  using Field = NameOrNumberField;
  // These fields vary in length and stand before the font and the items, so a wrong skip would
  // misread what follows. Each form, none, a number or a name, is tried for both fields at once.
  for (const Field& field : {Field{}, Field{Field::Number, 77, {}}, Field{Field::Name, 0, u"NAMEDMENU"}}) {
    TemplateFields fields;
    fields.menu = field;
    fields.windowClass = field;
    fields.cx = 40;
    fields.cy = 16;
    ItemFields item;
    item.x = 4;
    item.y = 8;
    item.cx = 20;
    item.cy = 8;
    item.id = 31;
    fields.items = {item};
    windows_.AddTemplate(kFixture, fields.Bytes());
    Scaled(kFixture, [&](Dialog& dialog) {
      const Rect outer = windows_.State(dialog.Handle())->rect;
      // Client 60x26 (6 by 13 base units); frame 3, caption 19, and a menu
      // bar of 19 only when the template names a menu.
      const int menu = field.kind == Field::None ? 0 : 19;
      EXPECT_EQ(outer.Width(), 60 + 6);
      EXPECT_EQ(outer.Height(), 26 + 6 + 19 + menu);
      // 4 and 8 units become 6 and 13 pixels, and 20 by 8 become 30 by 13, so the right and bottom
      // edges are 36 and 26.
      EXPECT_EQ(windows_.ChildRect(dialog.Control(31).Handle()), (Rect{6, 13, 36, 26}));
    });
  }
}

TEST_F(DialogFontScalerTest, DialogKeepsItsPixelSizeWhateverTheDisplaysDotsPerInch) {
  std::vector<Rect> at96;
  Scaled(103, [&](Dialog& dialog) {
    at96.push_back(windows_.ClientRect(dialog.Handle()));
    for (const Window& child : ChildrenOf(dialog.Handle())) at96.push_back(windows_.ChildRect(child.Handle()));
  });
  // Changed before the second dialog opens, so that the platform lays it out for 120 while Attach
  // is still told 96.
  windows_.SetDotsPerInch(120);
  std::vector<Rect> unscaledAt120;
  std::vector<Rect> at120;
  RunInDialog(103, [&](Dialog& dialog) {
    unscaledAt120.push_back(windows_.ClientRect(dialog.Handle()));
    DialogFontScaler scaler;
    scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 103, 96.0);
    at120.push_back(windows_.ClientRect(dialog.Handle()));
    for (const Window& child : ChildrenOf(dialog.Handle())) at120.push_back(windows_.ChildRect(child.Handle()));
  });
  EXPECT_NE(unscaledAt120.front(), at96.front()) << "the platform alone would lay it out larger";
  EXPECT_EQ(at120, at96);
}

TEST_F(DialogFontScalerTest, ChildrenOutOfTemplateOrderStopTheWalkAtTheFirstOneBehind) {
  // At 120 dots per inch the platform's own layout differs from the scaled
  // one, so it shows which controls the walk reached.
  windows_.SetDotsPerInch(120);
  RunInDialog(104, [&](Dialog& dialog) {
    // Template order: picture, 281, 1010, 1, 2, separator. Put button 1
    // before list 1010.
    auto children = windows_.Children(dialog.Handle());
    std::swap(children[2], children[3]);
    windows_.ReorderChildren(dialog.Handle(), children);
    std::vector<Rect> platformLayout;
    for (const WindowHandle child : children) platformLayout.push_back(windows_.ChildRect(child));
    const FontHandle platformFont = dialog.Self().Font();

    DialogFontScaler scaler;
    scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 104, 96.0);
    const Units units{6, 13};
    const FontHandle scaled = TextFont(dialog.Handle());
    // 1010 is found by searching on from 281; button 1 lies behind it, so
    // the walk ends there.
    const std::vector<std::pair<Rect, FontHandle>> expected = {{units.Place(0, 0, 109, 192), FontHandle::None},
                                                               {units.Place(126, 11, 187, 43), scaled},
                                                               {platformLayout[2], platformFont},
                                                               {units.Place(125, 53, 188, 124), scaled},
                                                               {platformLayout[4], platformFont},
                                                               {platformLayout[5], platformFont}};
    for (std::size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE("child " + std::to_string(i));
      EXPECT_EQ(windows_.ChildRect(children[i]), expected[i].first);
      EXPECT_EQ(Window(children[i]).Font(), expected[i].second);
    }
  });
}

TEST_F(DialogFontScalerTest, AttachingAgainRestoresTheFontFirstAndLeaksNone) {
  RunInDialog(104, [&](Dialog& dialog) {
    const FontHandle platformFont = dialog.Self().Font();
    // Counts the dialog's own font, so one more is the scaled font.
    const int fontsBefore = windows_.LiveFontCount();
    DialogFontScaler scaler;
    scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 104, 96.0);
    const FontHandle first = TextFont(dialog.Handle());
    // If the second Attach took the first scaled font for the original, Detach would hand back a
    // deleted font.
    scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 104, 96.0);
    EXPECT_FALSE(windows_.Font(first)) << "the first font is deleted";
    EXPECT_EQ(windows_.LiveFontCount(), fontsBefore + 1);
    scaler.Detach();
    EXPECT_EQ(TextFont(dialog.Handle()), platformFont) << "not the first scaled font";
    EXPECT_EQ(windows_.LiveFontCount(), fontsBefore);
  });
  EXPECT_EQ(windows_.LiveFontCount(), 0);
  EXPECT_EQ(windows_.BadFontDeletes(), 0);
}

TEST_F(DialogFontScalerTest, ScalerOutlivingItsDialogOnlyDeletesItsFont) {
  DialogFontScaler scaler;
  RunInDialog(102, [&](Dialog& dialog) { scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 102, 96.0); });
  EXPECT_EQ(windows_.LiveFontCount(), 1);
  scaler.Detach();
  EXPECT_EQ(windows_.LiveFontCount(), 0);
  EXPECT_EQ(windows_.BadFontDeletes(), 0);
}

TEST_F(DialogFontScalerTest, MissingTemplateLeavesTheDialogAlone) {
  RunInDialog(102, [&](Dialog& dialog) {
    const FontHandle platformFont = dialog.Self().Font();
    const Rect platformRect = windows_.State(dialog.Handle())->rect;
    DialogFontScaler scaler;
    scaler.Attach(windows_.ProgramResources(), dialog.Handle(), 4242, 96.0);
    EXPECT_EQ(TextFont(dialog.Handle()), platformFont);
    EXPECT_EQ(windows_.State(dialog.Handle())->rect, platformRect);
    // The one font is the dialog's own: none was made for the missing template.
    EXPECT_EQ(windows_.LiveFontCount(), 1);
  });
}

// A module whose every template is the given bytes.
class FixedTemplate final : public platform::ui::ResourceModule {
 public:
  explicit FixedTemplate(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  // Ignores the id. The span is valid only while this module lives.
  std::span<const std::uint8_t> DialogTemplate(int) const override { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

TEST_F(DialogFontScalerTest, CutOrDamagedTemplatesAreReadOnlyWithinTheirBytes) {
  const auto whole = windows_.ProgramResources().DialogTemplate(103);
  ASSERT_FALSE(whole.empty());
  std::vector<std::vector<std::uint8_t>> damaged;
  for (std::size_t length = 0; length < whole.size(); ++length)
    damaged.emplace_back(whole.begin(), whole.begin() + length);
  std::mt19937 random(1234);
  for (int i = 0; i < 300; ++i) {
    std::vector<std::uint8_t> bytes(whole.begin(), whole.end());
    for (int flips = 0; flips < 4; ++flips) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
    damaged.push_back(std::move(bytes));
  }
  RunInDialog(103, [&](Dialog& dialog) {
    const FontHandle platformFont = dialog.Self().Font();
    for (const auto& bytes : damaged) {
      // A separate copy, so that AddressSanitizer sees any read past it.
      const FixedTemplate module(bytes);
      DialogFontScaler scaler;
      scaler.Attach(module, dialog.Handle(), 103, 96.0);
      scaler.Detach();
      ASSERT_EQ(TextFont(dialog.Handle()), platformFont);
      ASSERT_EQ(windows_.LiveFontCount(), 1);
    }
  });
  EXPECT_EQ(windows_.BadFontDeletes(), 0);
}

}  // namespace

}  // namespace orvex
