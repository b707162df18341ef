# The libraries both builds link, each behind one target name:
#   orvex::zlib, orvex::pcre2, orvex::gtest (gtest_main + gmock).
if(WIN32)
  # mingw: link the static archives so nothing but system DLLs is needed.
  find_library(ORVEX_ZLIB_ARCHIVE NAMES libz.a REQUIRED)
  find_path(ORVEX_ZLIB_INCLUDE zlib.h REQUIRED)
  add_library(orvex::zlib STATIC IMPORTED GLOBAL)
  set_target_properties(orvex::zlib PROPERTIES
    IMPORTED_LOCATION "${ORVEX_ZLIB_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${ORVEX_ZLIB_INCLUDE}")

  find_library(ORVEX_PCRE2_ARCHIVE NAMES libpcre2-8.a REQUIRED)
  find_path(ORVEX_PCRE2_INCLUDE pcre2.h REQUIRED)
  add_library(orvex::pcre2 STATIC IMPORTED GLOBAL)
  set_target_properties(orvex::pcre2 PROPERTIES
    IMPORTED_LOCATION "${ORVEX_PCRE2_ARCHIVE}"
    INTERFACE_INCLUDE_DIRECTORIES "${ORVEX_PCRE2_INCLUDE}"
    INTERFACE_COMPILE_DEFINITIONS "PCRE2_STATIC;PCRE2_CODE_UNIT_WIDTH=8")

  # Debian ships GoogleTest as sources; build them with the cross compiler.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/_deps/googletest" EXCLUDE_FROM_ALL)
  add_library(orvex_gtest INTERFACE)
  target_link_libraries(orvex_gtest INTERFACE gtest_main gmock)
  add_library(orvex::gtest ALIAS orvex_gtest)
else()
  find_package(ZLIB REQUIRED)
  add_library(orvex::zlib ALIAS ZLIB::ZLIB)

  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ORVEX_PCRE2 REQUIRED IMPORTED_TARGET GLOBAL libpcre2-8)
  add_library(orvex_pcre2 INTERFACE)
  target_link_libraries(orvex_pcre2 INTERFACE PkgConfig::ORVEX_PCRE2)
  target_compile_definitions(orvex_pcre2 INTERFACE PCRE2_CODE_UNIT_WIDTH=8)
  add_library(orvex::pcre2 ALIAS orvex_pcre2)

  find_package(GTest REQUIRED)
  add_library(orvex_gtest INTERFACE)
  target_link_libraries(orvex_gtest INTERFACE GTest::gtest_main GTest::gmock)
  add_library(orvex::gtest ALIAS orvex_gtest)
endif()

find_package(Threads REQUIRED)
