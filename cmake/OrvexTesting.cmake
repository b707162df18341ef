include(GoogleTest)

# orvex_add_test(<name> SOURCES <files...> LIBS <targets...> [FILTER <gtest filter>]
#                [PROPERTIES <name value>...])
# One GoogleTest program; every test case becomes one CTest test, with the
# extra test PROPERTIES given. FILTER limits the cases CTest takes: a case it
# leaves out runs only when the program is run by itself. On the Windows
# build CTest runs the program (and lists its cases) through wine.
function(orvex_add_test name)
  cmake_parse_arguments(ARG "" "FILTER" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orvex_test_support orvex::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ORVEX_BUILD_NAME}."
    TEST_FILTER "${ARG_FILTER}"
    PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
endfunction()
