# Runs stillhunt-sim twice on one script with one seed, each on a fresh data
# directory, and fails unless the two transcripts are the same file.
# Invoked by CTest as: cmake -DSIM=... -DWORK=... -DSCRIPT=... -P same_seed.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
foreach(run 1 2)
  file(MAKE_DIRECTORY "${WORK}/data-${run}")
  execute_process(COMMAND "${SIM}" --data-dir "${WORK}/data-${run}" --quiet --seed 7 --scene 2
    --transcript "${WORK}/run-${run}.jsonl" "${SCRIPT}" RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit status ${status}:\n${err}")
  endif()
endforeach()
file(SHA256 "${WORK}/run-1.jsonl" first)
file(SHA256 "${WORK}/run-2.jsonl" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two transcripts differ")
endif()
file(STRINGS "${WORK}/run-1.jsonl" lines)
list(LENGTH lines count)
if(count EQUAL 0)
  message(FATAL_ERROR "the transcript is empty")
endif()
