#include "connection/ConnectionEvent.h"

namespace orvex {

namespace {

constexpr std::string_view kConnectedPhrase = "Initialization Sequence Completed";
constexpr std::string_view kRestartingPhrase = "process restarting";

}  // namespace

std::optional<ConnectionEvent> OutputEvent(std::string_view line) {
  if (line.find(kConnectedPhrase) != line.npos) return ConnectionEvent::ConnectedLine;
  if (line.find(kRestartingPhrase) != line.npos) return ConnectionEvent::RestartingLine;
  return std::nullopt;
}

}  // namespace orvex
