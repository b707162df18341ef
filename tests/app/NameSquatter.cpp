// name_squatter: takes the program's names before it does, as any program
// of the user's session could, for the tests that make sure the program
// never obeys what it finds there. Its argument text is a kind and a
// connection name:
//   marker-starting NAME  the instance marker of NAME, holding -1 (an
//                         instance without a window yet)
//   marker-window NAME    the instance marker of NAME, holding a window of
//                         the squatter's own
//   window NAME           only that window
//   event NAME            the exit event of NAME, already set
//   locked-event NAME     the same, which nobody else may open
// It reports on its standard output, one line each: "window <handle>" for
// its window, "ready" once it holds what it was asked to, "notice" for
// every notice its window gets, and "ended" when it lets go. It lets go
// when the event of ProbeCloseEventName(argument text) is set.
#include <memory>
#include <optional>
#include <string>

#include "platform/ArgumentText.h"
#include "platform/StandardOutput.h"
#include "tests/app/NameSquatter.h"
#include "tests/app/ProbeProtocol.h"
#include "text/Texts.h"

namespace {

void Report(const std::string& line) { platform::WriteStandardOutput(line + "\n"); }

int Squat(const std::u16string& argumentText) {
  const std::size_t blank = argumentText.find(u' ');
  if (blank == std::u16string::npos) return 2;
  const std::u16string kind = argumentText.substr(0, blank);
  const std::u16string name = argumentText.substr(blank + 1);
  const platform::NamedEvent close(orvex::ProbeCloseEventName(argumentText));

  std::optional<orvex::SquatWindow> window;
  if (kind == u"marker-window" || kind == u"window") {
    window = orvex::OpenSquatWindow([] { Report("notice"); });
    if (!window) return 1;
    Report("window " + std::to_string(window->handle));
  }
  std::unique_ptr<orvex::Squat> squat;
  if (kind == u"marker-starting") {
    squat = orvex::SquatMarker(orvex::FormatText(orvex::TextId::MarkerName, name), -1);
  } else if (kind == u"marker-window") {
    squat = orvex::SquatMarker(orvex::FormatText(orvex::TextId::MarkerName, name), window->handle);
  } else if (kind == u"event" || kind == u"locked-event") {
    squat = orvex::SquatEvent(orvex::FormatText(orvex::TextId::ExitEventName, name), kind == u"locked-event");
  } else if (kind != u"window") {
    return 2;
  }
  if (kind != u"window" && !squat) return 1;
  Report("ready");
  orvex::HoldUntil(close);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Squat(platform::ArgumentText(argc, argv));
  // On every path: the tests read up to this line.
  Report("ended");
  return code;
}
