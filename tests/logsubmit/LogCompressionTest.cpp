#include "logsubmit/LogCompression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>

#include "tests/logsubmit/Gunzip.h"
#include "tests/support/NamedCase.h"

namespace {

const std::string kHeader("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10);

std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t Crc32(const std::string& bytes) {
  return static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct LogCase : NamedCase {
  std::u16string log;
  std::string narrow;  // the bytes the member must carry
};

class CompressLogTest : public testing::TestWithParam<LogCase> {};

TEST_P(CompressLogTest, MemberDecompressesToTheNarrowLog) {
  std::string member;
  ASSERT_TRUE(CompressLog(member, GetParam().log));
  ASSERT_GE(member.size(), 18u);
  EXPECT_EQ(member.substr(0, 10), kHeader);
  EXPECT_EQ(Gunzip(member), GetParam().narrow);
  EXPECT_EQ(LittleEndian32(member, member.size() - 8), Crc32(GetParam().narrow));
  EXPECT_EQ(LittleEndian32(member, member.size() - 4), GetParam().narrow.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompressLogTest,
    testing::Values(
        LogCase{"Empty", u"", ""},
        LogCase{"AsciiWithCrLf",
                u"CLICK connect button with name=home proto=Auto ip=10.0.0.1 user=alice\r\n"
                u"Initialization Sequence Completed\r\n",
                "CLICK connect button with name=home proto=Auto ip=10.0.0.1 user=alice\r\n"
                "Initialization Sequence Completed\r\n"},
        LogCase{"CodePageCharactersAreOneByteEach", u"caf\u00E9 \u20AC", "caf\xE9 \x80"},
        LogCase{"UnrepresentableCharacterBecomesDefaultChar", u"a\u4E2Db", "a?b"},
        LogCase{"EndsAtFirstNul", std::u16string(u"abc\0def", 7), "abc"}),
    CaseName());

TEST(CompressLog, EmptyLogIsTheTwentyByteMember) {
  std::string member = "stale";
  ASSERT_TRUE(CompressLog(member, u""));
  ASSERT_EQ(member.size(), 20u);
  EXPECT_EQ(member.substr(0, 10), kHeader);
  EXPECT_EQ(member.substr(12), std::string(8, '\0'));  // CRC-32 and ISIZE of nothing
}

// Random characters compress badly: the member must still fit the room the
// single deflate call gets.
TEST(CompressLog, IncompressibleLogFitsThePresizedBuffer) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0x20, 0xFF);
  std::u16string log;
  std::string narrow;
  for (int i = 0; i < 200000; ++i) {
    auto c = static_cast<char16_t>(byte(random));
    if (c >= 0x7F && c <= 0x9F) c = u'x';  // keep one wide unit per byte
    log += c;
    narrow += static_cast<char>(c);
  }
  std::string member;
  ASSERT_TRUE(CompressLog(member, log));
  const std::size_t n = narrow.size();
  EXPECT_LE(member.size() - 18, n + n / 64 + 15);
  EXPECT_EQ(Gunzip(member), narrow);
}

TEST(CompressLog, LongRepetitiveLogShrinks) {
  std::u16string log;
  for (int i = 0; i < 20000; ++i) log += u"Tue Dec 15 22:21:58 2026 UDPv4 link remote: [AF_INET]10.0.0.1:1194\r\n";
  std::string member;
  ASSERT_TRUE(CompressLog(member, log));
  EXPECT_LT(member.size(), log.size() / 20);
  EXPECT_EQ(Gunzip(member).size(), log.size());
}

}  // namespace
