#include "tests/connection/TransitionWords.h"

#include <iterator>
#include <vector>

namespace orvex {

namespace {

using Effects = ConnectionEffects;
using platform::ui::NotifyIconAction;

static_assert(std::size(kAllStates) == kConnectionStateCount);
static_assert(std::size(kAllEvents) == kConnectionEventCount);

std::string LogLineName(StringId line) {
  if (line == TextId::LogLabel) return "LogLabel";
  if (line == TextId::LogDisconnectClicked) return "LogDisconnectClicked";
  if (line == TextId::LogDisconnected) return "LogDisconnected";
  return "text " + std::to_string(line);
}

}  // namespace

std::string Name(ConnectionState state) {
  constexpr const char* kNames[] = {"Idle", "Connecting", "Connected", "Reconnecting", "Disconnecting", "Disconnected"};
  static_assert(std::size(kNames) == kConnectionStateCount);
  return kNames[static_cast<std::size_t>(state)];
}

std::string Name(ConnectionEvent event) {
  constexpr const char* kNames[] = {"WindowOpened",  "ButtonClicked",   "ChildStarted",
                                    "ConnectedLine", "RestartingLine",  "NoChildToStop",
                                    "ChildEnded",    "WindowDestroyed", "SessionEnded"};
  static_assert(std::size(kNames) == kConnectionEventCount);
  return kNames[static_cast<std::size_t>(event)];
}

std::string Describe(const ConnectionMove& move) {
  const Effects& effects = move.effects;
  std::vector<std::string> words;
  if (effects.buttonText == Effects::Text::Connect) words.push_back("Connect");
  if (effects.buttonText == Effects::Text::Disconnect) words.push_back("Disconnect");
  if (effects.button == Effects::Use::Enable) words.push_back("enabled");
  if (effects.button == Effects::Use::Disable) words.push_back("disabled");
  if (effects.log == Effects::Log::Restart) words.push_back("log=" + LogLineName(effects.logLine));
  if (effects.log == Effects::Log::Append) words.push_back("log+=" + LogLineName(effects.logLine));
  // A line that the move names but does not write is a fault to show.
  if (effects.log == Effects::Log::None && effects.logLine != 0)
    words.push_back("unwritten " + LogLineName(effects.logLine));
  if (effects.icon == NotifyIconAction::Add) words.push_back("add");
  if (effects.icon == NotifyIconAction::Modify) words.push_back("modify");
  if (effects.icon == NotifyIconAction::Delete) words.push_back("delete");
  if (move.balloon) words.push_back("balloon");
  if (effects.window == Effects::Show::Hide) words.push_back("hide");
  if (effects.window == Effects::Show::InFront) words.push_back("front");
  if (effects.window == Effects::Show::Close) words.push_back("close");
  if (effects.child == Effects::Child::Start) words.push_back("start");
  if (effects.child == Effects::Child::AskToEnd) words.push_back("stop");
  if (effects.child == Effects::Child::EndNow) words.push_back("end now");
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace orvex
