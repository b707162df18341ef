// On Linux a named event is a file in /dev/shm whose name holds the event's
// name, which comes from a replaceable text: a name that would reach any
// other file is refused before a file is opened, cleared or removed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/NamedEvent.h"
#include "tests/support/NamedCase.h"

namespace {

using namespace std::string_view_literals;

// A folder in /dev/shm whose name starts as the event files' names do, so
// that "<folder>/victim" as an event name would name the file inside it.
class EventFileNeighbour {
 public:
  EventFileNeighbour()
      : stem_("nametest-" + std::to_string(getpid()) + "-" + std::to_string(counter_++)),
        folder_("/dev/shm/orvex-" + std::to_string(geteuid()) + "-" + stem_) {
    std::filesystem::create_directory(folder_);
    std::ofstream(folder_ / "victim") << "keep me";
  }
  ~EventFileNeighbour() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  const std::string& Stem() const { return stem_; }
  std::string Victim() const {
    std::ifstream in(folder_ / "victim");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The file an event of `name` would have been, were the name taken as is.
  static std::filesystem::path FileOf(const std::u16string& name) {
    return "/dev/shm/orvex-" + std::to_string(geteuid()) + "-" + std::string(name.begin(), name.end());
  }

 private:
  static inline int counter_ = 0;
  std::string stem_;
  std::filesystem::path folder_;
};

struct RefusedName : NamedCase {
  // "%s" stands for the neighbour folder's stem, "%u" for the user id.
  std::u16string_view pattern;
};

class NamedEventRefuses : public testing::TestWithParam<RefusedName> {};

TEST_P(NamedEventRefuses, BeforeTouchingAnyFile) {
  EventFileNeighbour neighbour;
  std::u16string name(GetParam().pattern);
  const std::u16string stem(neighbour.Stem().begin(), neighbour.Stem().end());
  const std::string uid = std::to_string(geteuid());
  for (std::size_t at; (at = name.find(u"%s")) != name.npos;) name.replace(at, 2, stem);
  for (std::size_t at; (at = name.find(u"%u")) != name.npos;)
    name.replace(at, 2, std::u16string(uid.begin(), uid.end()));

  EXPECT_THROW(platform::NamedEvent{name}, std::system_error);
  EXPECT_EQ(neighbour.Victim(), "keep me") << "the file the name reaches is neither cleared nor removed";
  if (name.find(u'/') == name.npos) {
    EXPECT_FALSE(std::filesystem::exists(EventFileNeighbour::FileOf(name)));
  }
}

INSTANTIATE_TEST_SUITE_P(NamedEvent, NamedEventRefuses,
                         testing::Values(RefusedName{{"SlashIntoAFolder"}, u"%s/victim"},
                                         RefusedName{{"SlashUpwards"}, u"%s/../orvex-%u-%s/victim"},
                                         RefusedName{{"Backslash"}, u"Orvex.%s\\victim"},
                                         RefusedName{{"LineFeed"}, u"Orvex.%s\n.Exit"},
                                         RefusedName{{"NulBeforeASlash"}, u"Orvex.%s\0/victim"sv},
                                         RefusedName{{"Empty"}, u""}),
                         CaseName());

TEST(NamedEventName, DotsAndBlanksAreAPlainName) {
  EventFileNeighbour neighbour;
  const std::string name = "Orvex.. " + neighbour.Stem() + " ..Exit";
  platform::NamedEvent event(std::u16string(name.begin(), name.end()));
  event.Set();
  EXPECT_TRUE(event.Wait(0));
}

}  // namespace
