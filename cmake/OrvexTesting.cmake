include(GoogleTest)

# orvex_add_test(<name> SOURCES <files...> LIBS <targets...> [PROPERTIES <name value>...])
# One GoogleTest program; every test case becomes one CTest test, with the
# extra test PROPERTIES given. On the Windows build CTest runs it (and lists
# its cases) through wine.
function(orvex_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} orvex_test_support orvex::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ORVEX_BUILD_NAME}."
    PROPERTIES TIMEOUT 120 ${ARG_PROPERTIES})
endfunction()
