# Runs the built stillhunt-sim on a fresh data directory and checks what it did.
# Invoked by CTest as: cmake -DSIM=... -DWORK=... [-DSCRIPT=file] [-DARGS=a|b|c]
#   [-DSTATUS=N] [-DOUTPUT=text] [-DSTDERR=regex] [-DLEVEL=N] -P level_case.cmake
#   SCRIPT  a script to run
#   ARGS    options, "|"-separated
#   STATUS  the exit status wanted (default 0)
#   OUTPUT  the exact standard output wanted
#   STDERR  a regular expression that standard error must match
#   LEVEL   the saved "Level" wanted afterwards, read back by a second run
#   RULES   N: instead of an exact output, N attempt lines that keep the rules
#           whatever the bot's luck: each attempt plays the level after the
#           last win, a win has at least the level's goal (its number) of
#           kills, coins grow by 50 a kill of every attempt; the saved "Level"
#           is then the number of wins

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(extra "")
if(DEFINED ARGS)
  string(REPLACE "|" ";" extra "${ARGS}")
endif()
if(DEFINED SCRIPT)
  list(APPEND extra "${SCRIPT}")
endif()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()

execute_process(COMMAND "${SIM}" --data-dir "${WORK}/data" --quiet ${extra}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${status}" STREQUAL "${STATUS}")
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; stderr:\n${err}\nstdout:\n${out}")
endif()
if(DEFINED OUTPUT AND NOT out STREQUAL OUTPUT)
  message(FATAL_ERROR "standard output:\n${out}\nexpected:\n${OUTPUT}")
endif()
if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match \"${STDERR}\":\n${err}")
endif()

if(DEFINED RULES)
  string(REGEX MATCHALL "[^\n]+" attempts "${out}")
  list(LENGTH attempts count)
  if(NOT count EQUAL RULES)
    message(FATAL_ERROR "${count} attempt lines, wanted ${RULES}:\n${out}")
  endif()
  set(level 1)
  set(coins 0)
  set(wins 0)
  foreach(line IN LISTS attempts)
    if(NOT line MATCHES "^level ([0-9]+) kills ([0-9]+) coins ([0-9]+) outcome ([a-z-]+)$")
      message(FATAL_ERROR "not an attempt line: \"${line}\"")
    endif()
    set(l ${CMAKE_MATCH_1})
    set(k ${CMAKE_MATCH_2})
    set(c ${CMAKE_MATCH_3})
    set(o ${CMAKE_MATCH_4})
    math(EXPR coins "${coins} + 50 * ${k}")
    if(NOT l EQUAL level)
      message(FATAL_ERROR "\"${line}\": level ${l}, wanted ${level}")
    endif()
    if(NOT c EQUAL coins)
      message(FATAL_ERROR "\"${line}\": coins ${c}, wanted ${coins}")
    endif()
    if(o STREQUAL "won")
      if(k LESS l)
        message(FATAL_ERROR "\"${line}\": won with fewer kills than the goal")
      endif()
      math(EXPR level "${level} + 1")
      math(EXPR wins "${wins} + 1")
    elseif(NOT o STREQUAL "lost")
      message(FATAL_ERROR "\"${line}\": outcome ${o}")
    endif()
  endforeach()
  message(STATUS "${wins} of ${count} attempts won")
  set(LEVEL ${wins})
endif()

if(DEFINED LEVEL)
  file(WRITE "${WORK}/check.sim" "expect store Level ${LEVEL}\n")
  execute_process(COMMAND "${SIM}" --data-dir "${WORK}/data" --quiet "${WORK}/check.sim"
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the saved level is not ${LEVEL}:\n${err}")
  endif()
endif()
