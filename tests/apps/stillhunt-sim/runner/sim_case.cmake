# Runs the built stillhunt-sim on a script and checks what it did. Invoked by
# CTest as: cmake -DSIM=... -DWORK=... -DMODE=... [-DSCRIPT=...] [-DSTATUS=N]
#   [-DSTDERR=regex] [-DARGS=a|b|c] -P sim_case.cmake
# Modes:
#   status    one run; exit status STATUS, standard error matching STDERR
#   twice     two runs of SCRIPT with the same seed; the transcripts are byte-identical
#   again     two runs of SCRIPT on one data directory, both with exit status 0
#   replay    a run with --record, then --replay of that record; equal transcripts
#   damaged   a garbage progress.db is moved aside and the run goes on with status 0
#   bad_dir   a data directory below a plain file cannot be created: status 2

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
if(DEFINED ARGS)
  string(REPLACE "|" ";" extra "${ARGS}")
else()
  set(extra "")
endif()

function(sim out_status out_err)
  execute_process(COMMAND "${SIM}" ${ARGN}
    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  set(${out_status} "${status}" PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

function(expect_status status err want)
  if(NOT "${status}" STREQUAL "${want}")
    message(FATAL_ERROR "exit status ${status}, expected ${want}; stderr:\n${err}")
  endif()
endfunction()

function(expect_same a b)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${a}" "${b}" RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
  file(SIZE "${a}" size)
  if(size EQUAL 0)
    message(FATAL_ERROR "${a} is empty: nothing was compared")
  endif()
endfunction()

if(MODE STREQUAL "status")
  sim(status err --data-dir "${WORK}/data" --quiet ${extra} "${SCRIPT}")
  expect_status("${status}" "${err}" "${STATUS}")
  if(DEFINED STDERR AND NOT err MATCHES "${STDERR}")
    message(FATAL_ERROR "stderr does not match \"${STDERR}\":\n${err}")
  endif()
elseif(MODE STREQUAL "again")
  foreach(run first second)
    sim(status err --data-dir "${WORK}/data" --quiet ${extra} "${SCRIPT}")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "the ${run} run on one data directory ended with ${status}:\n${err}")
    endif()
  endforeach()
elseif(MODE STREQUAL "twice")
  foreach(run a b)
    sim(status err --data-dir "${WORK}/data-${run}" --seed 7 --transcript "${WORK}/${run}.jsonl"
        ${extra} "${SCRIPT}")
    expect_status("${status}" "${err}" 0)
  endforeach()
  expect_same("${WORK}/a.jsonl" "${WORK}/b.jsonl")
elseif(MODE STREQUAL "replay")
  sim(status err --data-dir "${WORK}/data-rec" --seed 11 --transcript "${WORK}/rec.jsonl"
      --record "${WORK}/run.rec" "${SCRIPT}")
  expect_status("${status}" "${err}" 0)
  sim(status err --data-dir "${WORK}/data-play" --transcript "${WORK}/play.jsonl"
      --replay "${WORK}/run.rec")
  expect_status("${status}" "${err}" 0)
  expect_same("${WORK}/rec.jsonl" "${WORK}/play.jsonl")
  file(READ "${WORK}/play.jsonl" transcript)
  if(NOT transcript MATCHES "\"key\":\"Coins\",\"value\":42")
    message(FATAL_ERROR "the replay did not repeat the store write:\n${transcript}")
  endif()
elseif(MODE STREQUAL "damaged")
  file(MAKE_DIRECTORY "${WORK}/data")
  file(WRITE "${WORK}/data/progress.db" "this is not a database, only some text\n")
  sim(status err --data-dir "${WORK}/data" "${SCRIPT}")
  expect_status("${status}" "${err}" 0)
  file(GLOB aside "${WORK}/data/progress.db.bad-*")
  if(NOT aside)
    message(FATAL_ERROR "the damaged file was not moved aside; stderr:\n${err}")
  endif()
  file(READ "${aside}" kept)
  if(NOT kept MATCHES "only some text")
    message(FATAL_ERROR "the moved-aside file lost its contents")
  endif()
  if(NOT err MATCHES "moved aside")
    message(FATAL_ERROR "no message about the damaged file:\n${err}")
  endif()
elseif(MODE STREQUAL "bad_dir")
  file(WRITE "${WORK}/plain-file" "")
  sim(status err --data-dir "${WORK}/plain-file/data" "${SCRIPT}")
  expect_status("${status}" "${err}" 2)
  if(NOT err MATCHES "cannot use the data directory")
    message(FATAL_ERROR "no clear message:\n${err}")
  endif()
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
