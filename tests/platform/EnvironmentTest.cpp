#include "platform/Environment.h"

#include <gtest/gtest.h>

#include "tests/platform/TestEnvironment.h"

namespace {

const std::u16string kName = u"ORVEX_TEST_VARIABLE";

class EnvironmentTest : public testing::Test {
 protected:
  ~EnvironmentTest() override { SetTestVariable(kName, std::nullopt); }
};

TEST_F(EnvironmentTest, UnsetIsNothing) {
  SetTestVariable(kName, std::nullopt);
  EXPECT_EQ(platform::ReadEnvironmentVariable(kName), std::nullopt);
}

// An empty PATH still has one (empty) element to search; unset has none.
TEST_F(EnvironmentTest, EmptyIsNotUnset) {
  SetTestVariable(kName, u"");
  EXPECT_EQ(platform::ReadEnvironmentVariable(kName), std::u16string());
}

TEST_F(EnvironmentTest, ReadsTheValueAsItStands) {
  const std::u16string value = u";C:\\a b\\;\"q\";;\u00e9\u65e5;";
  SetTestVariable(kName, value);
  EXPECT_EQ(platform::ReadEnvironmentVariable(kName), value);
}

TEST_F(EnvironmentTest, ReadsALongValueWhole) {
  std::u16string value;
  for (int i = 0; value.size() < 5000; ++i)
    value += u"C:\\folder" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u";";
  SetTestVariable(kName, value);
  EXPECT_EQ(platform::ReadEnvironmentVariable(kName), value);
}

TEST(PathListSeparator, IsTheSystemsOwn) {
  const auto path = platform::ReadEnvironmentVariable(u"PATH");
  ASSERT_TRUE(path.has_value());
  // Every system folder list has at least two folders, joined by the separator.
  EXPECT_NE(path->find(platform::kPathListSeparator), std::u16string::npos);
}

}  // namespace
