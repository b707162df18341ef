/*
 * Joins the arguments after the program name with single spaces, adding no quotes around them.
 */
#include "platform/ArgumentText.h"

#include "platform/CodePage.h"

namespace platform {

std::u16string ArgumentText(int argc, char** argv) {
  std::u16string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += u' ';
    text += Utf8ToWide(argv[i]);
  }
  return text;
}

}  // namespace platform
