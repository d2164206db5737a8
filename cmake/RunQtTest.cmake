# cmake -DLOG=FILE -DLOG_ARGUMENT=NAME -P RunQtTest.cmake -- PROGRAM [ARGS...]
# Runs a QtTest program that logs to a file (-o NAME,txt; NAME is FILE as the
# program spells it), then shows the log. Under Wine a QtTest program without
# a console window sends its plain log to the debugger output, not to stdout.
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
file(REMOVE ${LOG})
execute_process(COMMAND ${command} -o "${LOG_ARGUMENT},txt" RESULT_VARIABLE result)
if(EXISTS ${LOG})
  file(READ ${LOG} log)
  message("${log}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit: ${result}")
endif()
