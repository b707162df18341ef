// A second instance for the marker tests: claims the marker of the
// connection named by its argument, prints what it found and ends (which
// releases its hold on the marker).
#include <cstdio>

#include "app/InstanceMarker.h"
#include "platform/CodePage.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  orvex::InstanceMarker marker;
  std::printf("%d\n", static_cast<int>(marker.Claim(platform::Utf8ToWide(argv[1]))));
  return 0;
}
