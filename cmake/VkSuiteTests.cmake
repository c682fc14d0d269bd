# vk_add_suite_tests(TARGET PREFIX <prefix> [PER_CASE <suite>...] [PROPERTIES <name> <value>...]):
# a GoogleTest program's tests become one CTest test per test suite, named <prefix><suite>, run in
# one process of the program with --gtest_filter=<suite>.*. Starting a test program (loading the
# OpenGL driver, and in the sanitizer tree mapping the sanitizers' shadow memory) costs more than
# most of its tests, so a process per test spent most of the test command's time starting programs.
# The suites named after PER_CASE, whose tests run for seconds each, get one CTest test per test
# instead (<prefix><suite>.<test>), so that they spread over the cores. A disabled test is listed
# as a disabled CTest test of its own, which runs it when asked for by name.
#
# The program is linked with the tests' main (tests/support/TestMain.cpp), which exits with 77,
# CTest's skip code here, when no test failed and one or more skipped: CTest then shows the test
# as skipped, never as passed. The list of suites is read from the built program
# (--gtest_list_tests, VkSuiteTestsList.cmake) after each build.
function(vk_add_suite_tests target)
  cmake_parse_arguments(_suite "" "PREFIX" "PER_CASE;PROPERTIES" ${ARGN})
  target_link_libraries(${target} PRIVATE vk_test_main)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${target}_suite_tests.cmake")
  string(REPLACE ";" "," _perCase "${_suite_PER_CASE}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUTPUT=${_list}"
            -D "PER_CASE=${_perCase}" -P ${VK_SUITE_LIST_SCRIPT}
    VERBATIM)

  # The properties as bracket arguments: their values hold paths and '=' signs.
  set(_properties "")
  list(LENGTH _suite_PROPERTIES _count)
  set(_at 0)
  while(_at LESS _count)
    math(EXPR _valueAt "${_at} + 1")
    list(GET _suite_PROPERTIES ${_at} _name)
    list(GET _suite_PROPERTIES ${_valueAt} _value)
    string(APPEND _properties " ${_name} [==[${_value}]==]")
    math(EXPR _at "${_at} + 2")
  endwhile()

  set(_program "$<TARGET_FILE:${target}>")
  set(_common "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]${_properties}")
  file(GENERATE OUTPUT "${_include}" CONTENT
"if(EXISTS [==[${_list}]==])
  include([==[${_list}]==])
  foreach(_test IN LISTS vk_suites)
    add_test(\"${_suite_PREFIX}\${_test}\" [==[${_program}]==] --gtest_filter=\${_test}.*)
    set_tests_properties(\"${_suite_PREFIX}\${_test}\" PROPERTIES SKIP_RETURN_CODE 77 ${_common})
  endforeach()
  foreach(_test IN LISTS vk_cases)
    add_test(\"${_suite_PREFIX}\${_test}\" [==[${_program}]==] --gtest_filter=\${_test})
    set_tests_properties(\"${_suite_PREFIX}\${_test}\" PROPERTIES SKIP_RETURN_CODE 77 ${_common})
  endforeach()
  foreach(_test IN LISTS vk_disabled_cases)
    string(REPLACE DISABLED_ \"\" _shown \${_test})
    add_test(\"${_suite_PREFIX}\${_shown}\" [==[${_program}]==] --gtest_filter=\${_test}
             --gtest_also_run_disabled_tests)
    set_tests_properties(\"${_suite_PREFIX}\${_shown}\" PROPERTIES DISABLED TRUE ${_common})
  endforeach()
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()

set(VK_SUITE_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/VkSuiteTestsList.cmake)
if(NOT TARGET vk_test_main)
  add_library(vk_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(vk_test_main PUBLIC GTest::gtest)
endif()
