# cmake -DEXPECTED=TEXT -P ExpectOutput.cmake -- PROGRAM [ARGS...]
# Runs the program; passes when it exits with 0 and prints exactly TEXT and a
# line end (CR LF allowed) on standard output.
cmake_policy(VERSION 3.22)
set(command)
set(take OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(take)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(take ON)
  endif()
endforeach()
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
string(REGEX REPLACE "\r?\n$" "" output "${output}")
if(NOT result EQUAL 0 OR NOT output STREQUAL EXPECTED)
  message(FATAL_ERROR "${command}\nexit: ${result}\noutput: [${output}]\nexpected: [${EXPECTED}]\n${errors}")
endif()
