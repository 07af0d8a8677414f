# Fails when a test program lists a parameterised case without a readable name: one known only by
# its position ("Cases/GradeTest.FollowsTheBadge/3") or whose parameter prints as a memory dump
# ("GetParam() = 24-byte object <...>"). Run as: cmake -DPROGRAMS=a;b -P check_test_names.cmake
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ${program} --gtest_list_tests OUTPUT_VARIABLE listing
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${status})")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)(.*)$")
      set(test "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
      if(test MATCHES "/[0-9]+$" OR rest MATCHES "-byte object")
        list(APPEND unnamed "${suite}.${test}${rest}")
      endif()
    endif()
  endforeach()
endforeach()
if(unnamed)
  list(JOIN unnamed "\n  " text)
  message(FATAL_ERROR "parameterised cases need a name generator (the fourth argument of "
                      "INSTANTIATE_TEST_SUITE_P) and a printer for their parameter:\n  ${text}")
endif()
