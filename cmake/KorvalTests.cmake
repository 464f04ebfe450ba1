# CTest entries for the GoogleTest programs: one entry per few test suites (not per test), so that a
# program starts once for each few suites and ctest still spreads them over the cores.
#
#   korval_add_test_suites(<target> PREFIX <prefix> [LAUNCHER <command>...]
#                          [ENVIRONMENT <VAR=value>...] [TIMEOUT <seconds>])
#
# Consecutive suites <S1> ... <Sn> of the program (up to 8 of them, until they hold 24 tests) become
# the test "<prefix><S1>+...+<Sn>", running `<launcher> <program> --gtest_filter=<S1>.*:...:<Sn>.*`;
# a parameterised suite's group (a name with a slash) has an entry of its own. The suites are
# listed by the program itself (--gtest_list_tests) when ctest starts, so a new suite needs no
# change here. Every entry has KORVAL_SOURCE_DIR and KORVAL_ENGINE_DIR in its environment: the
# tests find the examples and the engine program through them at run time, so that no compile
# flag names a folder of this machine and the compiler cache serves a clone in another folder.
function(korval_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TIMEOUT" "LAUNCHER;ENVIRONMENT")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 1200)
  endif()
  set(KORVAL_SUITE_TARGET ${target})
  set(KORVAL_SUITE_PREFIX ${arg_PREFIX})
  set(KORVAL_SUITE_TIMEOUT ${arg_TIMEOUT})
  set(KORVAL_SUITE_GROUP_TESTS 24)
  set(KORVAL_SUITE_GROUP_SUITES 8)
  set(KORVAL_SUITE_LAUNCHER ${arg_LAUNCHER})
  set(KORVAL_SUITE_ENVIRONMENT "KORVAL_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      "KORVAL_ENGINE_DIR=$<TARGET_FILE_DIR:KORVAL_R3_2_SE_2011_05_24>" ${arg_ENVIRONMENT})
  set(template "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake.in")
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  configure_file(${CMAKE_SOURCE_DIR}/cmake/KorvalTestSuites.cmake.in "${template}" @ONLY)
  file(GENERATE OUTPUT "${script}" INPUT "${template}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
