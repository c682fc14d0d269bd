# cmake -D PROGRAM=<test program> -D OUTPUT=<file> [-D PER_CASE=<suite>,<suite>...] -P VkSuiteTestsList.cmake
# Writes the GoogleTest program's test suites to OUTPUT as CMake lists, for vk_add_suite_tests
# (VkSuiteTests.cmake): vk_suites, the suites with at least one enabled test that run as one;
# vk_cases, the enabled tests (<suite>.<test>) of the PER_CASE suites; vk_disabled_cases, every
# disabled test. The listing reads:
#   Suite.                    (a suite; typed and value-parameterised ones may carry "  # ...")
#     Test                    (a test of it, two spaces in; "  # GetParam() = ..." may follow)
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  TIMEOUT 60 RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _errors)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${_result}):\n${_output}${_errors}")
endif()
string(REPLACE "," ";" _perCase "${PER_CASE}")
# A parameter's printed value may hold list separators and brackets, which would split or join
# the lines below; names never do.
string(REGEX REPLACE "[][;]" "_" _output "${_output}")
string(REPLACE "\n" ";" _lines "${_output}")
set(_suites "")
set(_cases "")
set(_disabled "")
set(_suite "")
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
  elseif(_line MATCHES "^  ([^ #][^ ]*)" AND _suite)
    set(_test "${CMAKE_MATCH_1}")
    if(_suite MATCHES "^DISABLED_" OR _test MATCHES "^DISABLED_")
      list(APPEND _disabled "${_suite}.${_test}")
    elseif(_suite IN_LIST _perCase)
      list(APPEND _cases "${_suite}.${_test}")
    elseif(NOT _suite IN_LIST _suites)
      list(APPEND _suites "${_suite}")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}.new"
  "set(vk_suites [==[${_suites}]==])\nset(vk_cases [==[${_cases}]==])\nset(vk_disabled_cases [==[${_disabled}]==])\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
