#include "logsubmit/LogCompression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>

#include "platform/CodePage.h"
#include "tests/logsubmit/Gunzip.h"
#include "tests/support/NamedCase.h"

namespace orvex {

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
    testing::Values(LogCase{"Empty", u"", ""},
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

// Random bytes do not compress: deflate then stores them, which takes more
// room than the data itself, and the member must still fit the room the
// single deflate call gets. Every byte but NUL is drawn alike (as the log's
// characters of the code page), so nothing is left for deflate to save;
// sizes around deflate's block lengths.
TEST(CompressLog, IncompressibleLogFitsThePresizedBuffer) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(1, 0xFF);
  for (const std::size_t n : {1u, 2u, 1000u, 16383u, 16384u, 65535u, 65536u, 65537u, 200000u}) {
    std::string narrow;
    for (std::size_t i = 0; i < n; ++i) narrow += static_cast<char>(byte(random));
    std::string member;
    ASSERT_TRUE(CompressLog(member, platform::NarrowToWide(narrow))) << n;
    EXPECT_GT(member.size() - 18, n) << "the data was compressed, so the worst case was not reached";
    EXPECT_EQ(Gunzip(member), narrow) << n;
  }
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

}  // namespace orvex
