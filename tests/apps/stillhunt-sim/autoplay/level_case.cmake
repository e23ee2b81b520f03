# Runs the built stillhunt-sim on a fresh data directory and checks what it did.
# Invoked by CTest as: cmake -DSIM=... -DWORK=... [-DSCRIPT=file] [-DARGS=a|b|c]
#   [-DSTATUS=N] [-DOUTPUT=text] [-DSTDERR=regex] [-DLEVEL=N] -P level_case.cmake
#   SCRIPT  a script to run
#   ARGS    options, "|"-separated
#   STATUS  the exit status wanted (default 0)
#   OUTPUT  the exact standard output wanted
#   STDERR  a regular expression that standard error must match
#   LEVEL   the saved "Level" wanted afterwards, read back by a second run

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

if(DEFINED LEVEL)
  file(WRITE "${WORK}/check.sim" "expect store Level ${LEVEL}\n")
  execute_process(COMMAND "${SIM}" --data-dir "${WORK}/data" --quiet "${WORK}/check.sim"
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the saved level is not ${LEVEL}:\n${err}")
  endif()
endif()
