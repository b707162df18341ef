// Finding resources in a compiled resource file, the way the Linux build
// finds them in the .res it carries.
#include "platform/formats/ResourceFile.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/resources/ByteBuilder.h"
#include "tests/support/NamedCase.h"

namespace {

using platform::FindResourceInFile;
using platform::ResourceType;

// One entry: header (sizes, type, name, version fields) and data, padded
// to 4 bytes. Type and name are written by the given writers.
void WriteEntry(ByteBuilder& b, const std::function<void(ByteBuilder&)>& type,
                const std::function<void(ByteBuilder&)>& name, const std::vector<std::uint8_t>& data) {
  ByteBuilder names;
  type(names);
  name(names);
  names.Align4();
  b.U32(static_cast<std::uint32_t>(data.size())).U32(static_cast<std::uint32_t>(8 + names.Size() + 16));
  b.Append(names.Bytes()).U32(0).U16(0x1030).U16(0x0409).U32(0).U32(0);
  b.Append(data).Align4();
}

void WriteEntry(ByteBuilder& b, std::uint16_t type, std::uint16_t id, const std::vector<std::uint8_t>& data) {
  WriteEntry(
      b, [type](ByteBuilder& n) { n.Ordinal(type); }, [id](ByteBuilder& n) { n.Ordinal(id); }, data);
}

std::vector<std::uint8_t> AsVector(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The file windres writes: an empty entry first, then the resources.
std::vector<std::uint8_t> SampleFile() {
  ByteBuilder b;
  WriteEntry(b, 0, 0, {});
  WriteEntry(b, 5, 102, {1, 2, 3});
  WriteEntry(
      b, [](ByteBuilder& n) { n.String(u"CUSTOM"); }, [](ByteBuilder& n) { n.Ordinal(103); }, {9, 9});
  WriteEntry(
      b, [](ByteBuilder& n) { n.Ordinal(5); }, [](ByteBuilder& n) { n.String(u"NAMED"); }, {8});
  WriteEntry(b, 5, 103, {4, 5, 6, 7, 8});
  WriteEntry(b, 2, 103, {0xB});
  return b.Bytes();
}

TEST(FindResourceInFile, FindsEntriesByTypeAndNumber) {
  const auto file = SampleFile();
  EXPECT_EQ(AsVector(FindResourceInFile(file, ResourceType::Dialog, 102)), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(AsVector(FindResourceInFile(file, ResourceType::Dialog, 103)), (std::vector<std::uint8_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(AsVector(FindResourceInFile(file, ResourceType::Bitmap, 103)), (std::vector<std::uint8_t>{0xB}));
  EXPECT_TRUE(FindResourceInFile(file, ResourceType::Dialog, 104).empty());
  EXPECT_TRUE(FindResourceInFile(file, ResourceType::Icon, 102).empty());
}

TEST(FindResourceInFile, TheFirstOfTwoEntriesWins) {
  ByteBuilder b;
  WriteEntry(b, 24, 1, {1});
  WriteEntry(b, 24, 1, {2});
  EXPECT_EQ(AsVector(FindResourceInFile(b.Bytes(), ResourceType::Manifest, 1)), (std::vector<std::uint8_t>{1}));
}

struct BrokenFileCase : NamedCase {
  std::function<void(std::vector<std::uint8_t>&)> breakFile;
};

// The damaged entry starts after the first one: 32 bytes of header and 3
// of data padded to 4.
constexpr std::size_t kDamaged = 36;

class BrokenResourceFileTest : public testing::TestWithParam<BrokenFileCase> {};

// The entry of dialog 103 is damaged; the walk stops there, and what it
// found before is still found. Each file is an allocation of exactly its
// size, so AddressSanitizer sees any read past it.
TEST_P(BrokenResourceFileTest, StopsAtTheDamagedEntry) {
  ByteBuilder b;
  WriteEntry(b, 5, 102, {1, 2, 3});
  ASSERT_EQ(b.Size(), kDamaged);
  WriteEntry(b, 5, 103, {4, 5, 6, 7, 8});
  WriteEntry(b, 5, 104, {6});
  std::vector<std::uint8_t> file = b.Bytes();
  GetParam().breakFile(file);
  file.shrink_to_fit();

  EXPECT_EQ(AsVector(FindResourceInFile(file, ResourceType::Dialog, 102)), (std::vector<std::uint8_t>{1, 2, 3}));
  for (const std::uint16_t id : {103, 104, 999}) {
    const auto found = FindResourceInFile(file, ResourceType::Dialog, id);
    if (!found.empty()) {
      EXPECT_GE(found.data(), file.data());
      EXPECT_LE(found.data() + found.size(), file.data() + file.size());
    }
  }
  EXPECT_TRUE(FindResourceInFile(file, ResourceType::Dialog, 104).empty());
}

// Writes a 32-bit value `offset` bytes into the damaged entry.
std::function<void(std::vector<std::uint8_t>&)> Put(std::size_t offset, std::uint32_t value) {
  return [offset, value](std::vector<std::uint8_t>& file) {
    for (std::size_t i = 0; i < 4; ++i) file[kDamaged + offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  };
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenResourceFileTest,
    testing::Values(BrokenFileCase{{"CutAfterTheFirstEntry"}, [](auto& file) { file.resize(kDamaged + 6); }},
                    BrokenFileCase{{"CutInsideTheData"}, [](auto& file) { file.resize(kDamaged + 32 + 2); }},
                    BrokenFileCase{{"DataSizePastTheEnd"}, Put(0, 0x7FFFFFF0)},
                    BrokenFileCase{{"DataSizeWrapsAround"}, Put(0, 0xFFFFFFFF)},
                    BrokenFileCase{{"HeaderSizePastTheEnd"}, Put(4, 0x10000)},
                    BrokenFileCase{{"HeaderSizeTooSmall"}, Put(4, 8)}, BrokenFileCase{{"HeaderSizeZero"}, Put(4, 0)},
                    BrokenFileCase{{"TypeNameNotTerminated"},
                                   [](auto& file) {
                                     // Type becomes a name whose units never end within the header.
                                     for (std::size_t i = kDamaged + 8; i < kDamaged + 32; i += 2)
                                       file[i] = 'A', file[i + 1] = 0;
                                   }}),
    CaseName());

TEST(FindResourceInFile, EmptyAndTinyFilesHoldNothing) {
  EXPECT_TRUE(FindResourceInFile({}, ResourceType::Dialog, 0).empty());
  const std::vector<std::uint8_t> tiny{0, 0, 0, 0, 32, 0, 0};
  EXPECT_TRUE(FindResourceInFile(tiny, ResourceType::Dialog, 0).empty());
}

}  // namespace
