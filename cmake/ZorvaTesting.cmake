# zorva_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One QtTest executable per tested thing, registered with CTest. GUI tests run offscreen.
#
# A QtTest program that skips a function still ends with exit code 0, which CTest would count as
# passed. Its closing line ("Totals: 3 passed, 0 failed, 1 skipped, ...") marks it skipped instead,
# so a skip is seen (and the CI command fails on one it does not expect). A run with a failure does
# not match and stays failed.
set(ZORVA_QTEST_SKIP_REGEX "Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped")

function(zorva_test_properties name)
  set_tests_properties(${name} PROPERTIES
    SKIP_REGULAR_EXPRESSION "${ZORVA_QTEST_SKIP_REGEX}"
    TIMEOUT 600)
endfunction()

function(zorva_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZORVA_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  zorva_test_properties(${name})
endfunction()
