# Writes VersionInfo.h, the numbers and names the programs' version
# resources take (resources/VersionInfo.rc), from three variables:
#   VERSION  the project's version, MAJOR.MINOR.PATCH
#   COMPANY  the company name the programs carry
#   OUTPUT   the header to write (rewritten only when it changes)
# resources/CMakeLists.txt includes it; the version resource test runs it
# as a script (cmake -DVERSION=... -DCOMPANY=... -DOUTPUT=... -P ...).
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "version \"${VERSION}\" is not MAJOR.MINOR.PATCH")
endif()
set(numbers "${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},0")
if(COMPANY STREQUAL "" OR COMPANY MATCHES "[\r\n]")
  message(FATAL_ERROR "the company name must be one line of text, not \"${COMPANY}\"")
endif()
# A resource script's string doubles its quotes; the preprocessor that
# runs first also reads backslashes as escapes.
string(REPLACE "\\" "\\\\" company "${COMPANY}")
string(REPLACE "\"" "\"\"" company "${company}")
set(header "/* Written by cmake/VersionHeader.cmake. */
#define ORVEX_VERSION_NUMBERS ${numbers}
#define ORVEX_VERSION_TEXT \"${VERSION}\"
#define ORVEX_COMPANY_NAME \"${company}\"
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL header)
  file(WRITE "${OUTPUT}" "${header}")
endif()
