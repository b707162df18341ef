// The compiled resources are in the program (its resource section on
// Windows, the embedded .res on Linux): the icons with every image, the two
// pictures in their sizes and colour depths, and the manifest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/Resources.h"
#include "platform/formats/ByteReader.h"
#include "platform/ui/model/DialogTemplate.h"
#include "resources/resource.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::ByteReader;
using platform::ProgramResource;
using platform::ResourceType;

struct BitmapInfo {
  std::int32_t width = 0, height = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t coloursUsed = 0;
};

// The BITMAPINFOHEADER that starts an icon image or a bitmap resource.
BitmapInfo ReadBitmapInfo(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  BitmapInfo info;
  EXPECT_EQ(reader.U32(), 40u);  // header size
  info.width = reader.I32();
  info.height = reader.I32();
  EXPECT_EQ(reader.U16(), 1);  // planes
  info.bitCount = reader.U16();
  EXPECT_EQ(reader.U32(), 0u);  // uncompressed
  reader.Skip(12);              // image size, resolution
  info.coloursUsed = reader.U32();
  EXPECT_FALSE(reader.Failed());
  return info;
}

std::size_t RowBytes(std::int32_t width, std::uint16_t bitCount) { return (width * bitCount + 31) / 32 * 4; }

struct IconRow : NamedCase {
  std::uint16_t id;
};

class ProgramIconTest : public testing::TestWithParam<IconRow> {};

// Every icon holds 48, 32 and 16 pixel images in 16 colours, 256 colours and
// 32-bit colour, each image a resource of its own of the announced size.
TEST_P(ProgramIconTest, HoldsEveryImage) {
  const auto group = ProgramResource(ResourceType::GroupIcon, GetParam().id);
  ASSERT_FALSE(group.empty());
  ByteReader reader(group);
  EXPECT_EQ(reader.U16(), 0);  // reserved
  EXPECT_EQ(reader.U16(), 1);  // icon, not cursor
  const std::uint16_t count = reader.U16();
  std::set<std::tuple<int, int>> sizesAndDepths;
  for (std::uint16_t i = 0; i < count; ++i) {
    const int width = reader.U8(), height = reader.U8(), colourCount = reader.U8();
    reader.Skip(1 + 2);  // reserved, planes
    const std::uint16_t bitCount = reader.U16();
    const std::uint32_t bytes = reader.U32();
    const std::uint16_t imageId = reader.U16();
    ASSERT_FALSE(reader.Failed());
    SCOPED_TRACE(testing::Message() << width << "x" << height << "x" << bitCount);
    EXPECT_EQ(width, height);
    EXPECT_EQ(colourCount, bitCount == 4 ? 16 : 0);
    sizesAndDepths.emplace(width, bitCount);

    const auto image = ProgramResource(ResourceType::Icon, imageId);
    ASSERT_EQ(image.size(), bytes);
    const BitmapInfo info = ReadBitmapInfo(image);
    EXPECT_EQ(info.width, width);
    EXPECT_EQ(info.height, 2 * height);  // colour bits and mask
    EXPECT_EQ(info.bitCount, bitCount);
    const std::size_t palette = bitCount <= 8 ? (std::size_t{1} << bitCount) * 4 : 0;
    EXPECT_EQ(image.size(), 40 + palette + height * (RowBytes(width, bitCount) + RowBytes(width, 1)));
  }
  const std::set<std::tuple<int, int>> expected{{48, 4},  {48, 8}, {48, 32}, {32, 4}, {32, 8},
                                                {32, 32}, {16, 4}, {16, 8},  {16, 32}};
  EXPECT_EQ(sizesAndDepths, expected);
}

INSTANTIATE_TEST_SUITE_P(Icons, ProgramIconTest,
                         testing::Values(IconRow{{"Idle"}, IDI_IDLE}, IconRow{{"Busy"}, IDI_BUSY},
                                         IconRow{{"Connected"}, IDI_CONNECTED}),
                         CaseName());

struct BitmapRow : NamedCase {
  std::uint16_t id;
  std::int32_t width, height;
  std::uint16_t bitCount;
};

class ProgramBitmapTest : public testing::TestWithParam<BitmapRow> {};

// The pictures in the sizes the dialogs are laid out for, and on a blue
// ground: each corner pixel is blue above all.
TEST_P(ProgramBitmapTest, HasItsSizeDepthAndBlueGround) {
  const auto bitmap = ProgramResource(ResourceType::Bitmap, GetParam().id);
  ASSERT_FALSE(bitmap.empty());
  const BitmapInfo info = ReadBitmapInfo(bitmap);
  EXPECT_EQ(info.width, GetParam().width);
  EXPECT_EQ(info.height, GetParam().height);  // positive: rows bottom-up
  ASSERT_EQ(info.bitCount, GetParam().bitCount);
  const std::size_t colours = info.coloursUsed ? info.coloursUsed : std::size_t{1} << info.bitCount;
  EXPECT_LE(colours, std::size_t{1} << info.bitCount);
  const std::size_t pixels = 40 + colours * 4;
  ASSERT_EQ(bitmap.size(), pixels + info.height * RowBytes(info.width, info.bitCount));

  const auto pixel = [&](std::int32_t x, std::int32_t row) {
    const std::uint8_t packed = bitmap[pixels + row * RowBytes(info.width, info.bitCount) + x * info.bitCount / 8];
    const std::size_t index = info.bitCount == 8 ? packed : (x % 2 ? packed & 0xF : packed >> 4);
    return bitmap.subspan(40 + index * 4, 3);  // blue, green, red
  };
  for (const auto& [x, row] :
       {std::pair{0, 0}, {info.width - 1, 0}, {0, info.height - 1}, {info.width - 1, info.height - 1}}) {
    const auto bgr = pixel(x, row);
    EXPECT_GT(bgr[0], bgr[1]) << x << "," << row;
    EXPECT_GT(bgr[0], bgr[2]) << x << "," << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, ProgramBitmapTest,
                         testing::Values(BitmapRow{{"Banner"}, IDB_BANNER, 319, 137, 8},
                                         BitmapRow{{"WizardPicture"}, IDB_WIZARD, 164, 312, 4}),
                         CaseName());

// The picture controls of the dialogs name bitmaps the program has.
TEST(ProgramResources, PicturesOfTheDialogsExist) {
  for (const std::uint16_t dialogId : {IDD_ORVEXGUI_DIALOG, IDD_CREATE_DIALOG, IDD_REMOVE_DIALOG}) {
    const auto dialog = platform::ReadDialogTemplate(ProgramResource(ResourceType::Dialog, dialogId));
    ASSERT_TRUE(dialog) << dialogId;
    const auto& picture = dialog->items.at(0);
    ASSERT_TRUE(picture.title.isOrdinal) << dialogId;
    EXPECT_FALSE(ProgramResource(ResourceType::Bitmap, picture.title.ordinal).empty()) << dialogId;
  }
}

TEST(ProgramResources, ManifestAsksForAdministratorCommonControls6AndGdiScaling) {
  const auto manifest = ProgramResource(ResourceType::Manifest, 1);
  ASSERT_FALSE(manifest.empty());
  const std::string text(manifest.begin(), manifest.end());
  EXPECT_NE(text.find(R"(level="requireAdministrator")"), std::string::npos);
  EXPECT_NE(text.find(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"), std::string::npos);
  EXPECT_NE(text.find(">false</dpiAware>"), std::string::npos);
  EXPECT_NE(text.find(R"(<gdiScaling xmlns="http://schemas.microsoft.com/SMI/2017/WindowsSettings">true</gdiScaling>)"),
            std::string::npos);
}

TEST(ProgramResources, MissingResourcesAreEmpty) {
  EXPECT_TRUE(ProgramResource(ResourceType::Dialog, 101).empty());
  EXPECT_TRUE(ProgramResource(ResourceType::Bitmap, IDI_IDLE).empty());
  EXPECT_TRUE(ProgramResource(ResourceType::GroupIcon, IDB_BANNER).empty());
  EXPECT_TRUE(ProgramResource(ResourceType::Manifest, 2).empty());
}

}  // namespace
