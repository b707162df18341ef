// Which proxy settings apply when the system may configure its proxy
// automatically: the system's answer when there is one in time, else the
// static settings; a lookup that hangs or a cancelled request never waits
// for it.
#include "platform/net/ProxyChoice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "tests/support/NamedCase.h"

namespace {

using platform::AutoProxyQuery;
using platform::ProxySettings;
using platform::SystemProxyConfig;
using std::chrono::milliseconds;

constexpr std::string_view kUrl = "http://logs.example.org/submitlog.php?name=alice";
const ProxySettings kStatic{"static.corp:8080", "<local>"};
const ProxySettings kFromScript{"script.corp:3128;DIRECT", ""};
constexpr milliseconds kPatience(30'000);

// What the fake lookup saw, and how often it was asked.
struct Asked {
  int calls = 0;
  AutoProxyQuery query;
};

struct ChoiceCase : NamedCase {
  SystemProxyConfig config;
  std::optional<ProxySettings> answer;  // the fake system's
  ProxySettings chosen;
  bool asks;
};

bool operator==(const ProxySettings& a, const ProxySettings& b) {
  return a.proxies == b.proxies && a.bypass == b.bypass;
}

class ProxyChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ProxyChoice, TakesTheSystemsAnswerOrTheStaticSettings) {
  const ChoiceCase& row = GetParam();
  const auto asked = std::make_shared<Asked>();
  platform::CancelSignal cancel;
  const platform::WaitLimits limits{platform::SteadyClock::now() + kPatience, kPatience, cancel};
  const ProxySettings chosen = platform::ChooseProxySettings(row.config, kUrl, limits,
                                                             [asked, answer = row.answer](const AutoProxyQuery& query) {
                                                               ++asked->calls;
                                                               asked->query = query;
                                                               return answer;
                                                             });
  EXPECT_TRUE(chosen == row.chosen) << chosen.proxies;
  // The answer came back before the choice was made: the lookup is done.
  ASSERT_EQ(asked->calls, row.asks ? 1 : 0);
  if (!row.asks) return;
  EXPECT_EQ(asked->query.url, kUrl);
  EXPECT_EQ(asked->query.autoDetect, row.config.autoDetect);
  EXPECT_EQ(asked->query.autoConfigUrl, row.config.autoConfigUrl);
  EXPECT_GT(asked->query.timeout.count(), 0);
  EXPECT_LE(asked->query.timeout, kPatience);
}

SystemProxyConfig Config(bool autoDetect, std::string scriptUrl) { return {autoDetect, std::move(scriptUrl), kStatic}; }

INSTANTIATE_TEST_SUITE_P(
    Rows, ProxyChoice,
    testing::Values(
        ChoiceCase{{"StaticOnly"}, Config(false, ""), kFromScript, kStatic, false},
        ChoiceCase{{"DetectionAnswers"}, Config(true, ""), kFromScript, kFromScript, true},
        ChoiceCase{{"ScriptAnswers"}, Config(false, "http://wpad.corp/proxy.pac"), kFromScript, kFromScript, true},
        ChoiceCase{{"BothAsked"}, Config(true, "http://wpad.corp/proxy.pac"), kFromScript, kFromScript, true},
        // The script says DIRECT: that is an answer, not a failure.
        ChoiceCase{
            {"ScriptSaysDirect"}, Config(false, "http://wpad.corp/proxy.pac"), ProxySettings{}, ProxySettings{}, true},
        ChoiceCase{{"DetectionFindsNothing"}, Config(true, ""), std::nullopt, kStatic, true},
        ChoiceCase{{"ScriptFails"}, Config(false, "http://wpad.corp/proxy.pac"), std::nullopt, kStatic, true}),
    CaseName());

// A lookup that blocks until the test lets it go, telling when it began
// and when it ended.
struct BlockedLookup {
  std::promise<void> began;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> ended;
};

platform::AutoProxyLookup Blocking(const std::shared_ptr<BlockedLookup>& blocked) {
  return [blocked](const AutoProxyQuery&) -> std::optional<ProxySettings> {
    blocked->began.set_value();
    blocked->released.wait();
    // The answer is made before the end is told: a test may end, and its
    // constants go, as soon as it hears of it.
    std::optional<ProxySettings> answer = kFromScript;
    blocked->ended.set_value();
    return answer;
  };
}

TEST(ProxyChoiceBounded, ALookupThatHangsGivesTheStaticSettingsByTheDeadline) {
  const auto blocked = std::make_shared<BlockedLookup>();
  auto ended = blocked->ended.get_future();
  platform::CancelSignal cancel;
  const milliseconds limit(300);
  const auto started = platform::SteadyClock::now();
  const ProxySettings chosen =
      platform::ChooseProxySettings(Config(true, ""), kUrl, {started + limit, limit, cancel}, Blocking(blocked));
  EXPECT_TRUE(chosen == kStatic);
  EXPECT_GE(platform::SteadyClock::now() - started, limit);
  // The abandoned lookup still ends on its own.
  blocked->release.set_value();
  EXPECT_EQ(ended.wait_for(kPatience), std::future_status::ready);
}

TEST(ProxyChoiceBounded, CancellingEndsTheWait) {
  const auto blocked = std::make_shared<BlockedLookup>();
  auto began = blocked->began.get_future();
  auto ended = blocked->ended.get_future();
  platform::CancelSignal cancel;
  std::thread canceller([&] {
    began.wait();
    cancel.Cancel();
  });
  const ProxySettings chosen =
      platform::ChooseProxySettings(Config(false, "http://wpad.corp/proxy.pac"), kUrl,
                                    {platform::SteadyClock::now() + kPatience, kPatience, cancel}, Blocking(blocked));
  canceller.join();
  EXPECT_TRUE(chosen == kStatic);
  blocked->release.set_value();
  EXPECT_EQ(ended.wait_for(kPatience), std::future_status::ready);
}

TEST(ProxyChoiceBounded, NoTimeLeftAsksNothing) {
  int calls = 0;
  platform::CancelSignal cancel;
  const ProxySettings chosen = platform::ChooseProxySettings(
      Config(true, ""), kUrl, {platform::SteadyClock::now() - milliseconds(1), kPatience, cancel},
      [&calls](const AutoProxyQuery&) -> std::optional<ProxySettings> {
        ++calls;
        return kFromScript;
      });
  EXPECT_TRUE(chosen == kStatic);
  EXPECT_EQ(calls, 0);
}

}  // namespace
