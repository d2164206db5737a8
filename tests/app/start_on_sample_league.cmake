# The program started on a freshly written sample league with --write-state:
# its main window shows the league (caption, status line, 30 teams), and it
# closes by itself; --data DIR starts it on that data folder; --help and
# --version need no display, and a usage error says what is wrong in one line.
# -DTARVIK=program -DCLI=tarvik-cli -DWORK=folder
cmake_policy(VERSION 3.22)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CLI} sample-league ${WORK}/sample RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tarvik-cli sample-league: ${result}")
endif()
execute_process(COMMAND ${TARVIK} ${WORK}/sample/Metro.lge --write-state ${WORK}/state.txt
                WORKING_DIRECTORY ${WORK} TIMEOUT 60 RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/state.txt)
  message(FATAL_ERROR "tarvik --write-state: ${result}\n${errors}")
endif()
file(STRINGS ${WORK}/state.txt state)
foreach(line "caption: Tarvik ${VERSION}" "version: ${VERSION}" "icon: set" "teams: 30"
             "team 30: Foxhollow Flyers" "status: Current League: Metro Football League    "
             "report: Loaded Metro Football League    " "data folder: ${WORK}/")
  if(NOT line IN_LIST state)
    list(JOIN state "\n" shown)
    message(FATAL_ERROR "expected the line [${line}] in the state:\n${shown}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/state.txt.png)
  message(FATAL_ERROR "no picture of the window")
endif()

execute_process(COMMAND ${TARVIK} --data ${WORK}/sample --write-state ${WORK}/data-state.txt
                WORKING_DIRECTORY ${WORK} TIMEOUT 60 RESULT_VARIABLE result ERROR_VARIABLE errors)
file(STRINGS ${WORK}/data-state.txt state)
if(NOT result EQUAL 0 OR NOT "data folder: ${WORK}/sample/" IN_LIST state)
  message(FATAL_ERROR "tarvik --data: ${result}\n${errors}\n${state}")
endif()

foreach(asked --help --version)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
                          ${TARVIK} ${asked}
                  TIMEOUT 30 RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE errors)
  if(NOT result EQUAL 0 OR NOT said MATCHES "--data|${VERSION}")
    message(FATAL_ERROR "tarvik ${asked} without a display: ${result}\n${said}\n${errors}")
  endif()
endforeach()

execute_process(COMMAND ${TARVIK} --no-such-option TIMEOUT 30 RESULT_VARIABLE result ERROR_VARIABLE errors)
string(REGEX REPLACE "QStandardPaths:[^\n]*\n" "" errors "${errors}")
if(NOT result EQUAL 2 OR NOT errors STREQUAL "tarvik: Unknown option 'no-such-option'.\nTry 'tarvik --help'.\n")
  message(FATAL_ERROR "a usage error: ${result}\n[${errors}]")
endif()
