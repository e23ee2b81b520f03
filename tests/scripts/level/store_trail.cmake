# Runs stillhunt-sim one or more times on one fresh data directory and reads
# the store writes of all the runs' transcripts, in order, as one trail over
# many level start-ups:
#   - each start-up shows one environment, the one whose index it stores as
#     "PreviousEnvironment", and never the index stored before it (across
#     program runs too);
#   - each payout (the write of "TotalKills") writes the selected weapon's
#     "Ammo" key, "Level" on a win only, "Coins" and "TotalKills" in that
#     order, in one frame; "Coins" grows by exactly 50 and "TotalKills" by
#     exactly 1 per kill of the attempt, and a win raises "Level" by one after
#     at least the level's goal (the level at start-up + 1) of kills;
#   - kills carried through a granted video ("Enemykilled" written before a
#     reload) are the attempt's kills so far, and are paid with the next
#     attempt's payout; a start-up writes "Enemykilled" 0.
# A kill is the hit handler's " 3" log line or a ragdoll death's "Die" (the
# route that reaches an animal's kill first reports it; the other stays
# silent). Invoked by CTest as:
#   cmake -DSIM=... -DWORK=... -DRUN1=a|b [-DRUN2=...] ... -DENVIRONMENTS=A|B|C
#     -DSTARTS=N -DWINS=N -DLOSSES=N -DCARRIES=N -P store_trail.cmake
# RUNn are the options of the n-th run ("|"-separated, a script path may be
# among them); STARTS and CARRIES are the totals the trail must hold, and
# WINS + LOSSES the attempts it must end (LOSSES of them at least lost), so
# that a run that plays less than it should cannot pass.

cmake_minimum_required(VERSION 3.25)

set(kCoinsPerKill 50)
string(REPLACE "|" ";" environments "${ENVIRONMENTS}")
list(LENGTH environments environment_count)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(errors "")
macro(fault text)
  list(APPEND errors "run ${run} frame ${frame}: ${text}")
endmacro()

# What the store holds, from the defaults of an empty store.
foreach(key Level Coins TotalKills PreviousEnvironment Enemykilled weapon)
  set(value_${key} 0)
  set(old_${key} 0)
endforeach()
set(kills 0)
set(level_at_start 0)
set(starts 0)
set(wins 0)
set(losses 0)
set(carries 0)

# The end of a frame: a start-up frame shows exactly the stored environment;
# a carry of kills reloads the scene in its frame.
macro(end_of_frame)
  if(startup_frame STREQUAL frame_seen)
    list(GET environments ${value_PreviousEnvironment} wanted)
    if(NOT "${frame_environments}" STREQUAL "${wanted}")
      list(APPEND errors "run ${run} frame ${frame_seen}: start-up stored environment \
${value_PreviousEnvironment} (${wanted}) and showed [${frame_environments}]")
    endif()
  elseif(NOT "${frame_environments}" STREQUAL "")
    list(APPEND errors
      "run ${run} frame ${frame_seen}: [${frame_environments}] shown outside a start-up")
  endif()
  if(carry_frame STREQUAL frame_seen AND NOT carry_reloaded)
    list(APPEND errors "run ${run} frame ${frame_seen}: kills carried without a reload")
  endif()
  set(frame_keys "")
  set(frame_environments "")
endmacro()

foreach(run RANGE 1 9)
  if(NOT DEFINED RUN${run})
    break()
  endif()
  string(REPLACE "|" ";" args "${RUN${run}}")
  set(transcript "${WORK}/run-${run}.jsonl")
  execute_process(
    COMMAND "${SIM}" --data-dir "${WORK}/data" --quiet --transcript "${transcript}" ${args}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} (${RUN${run}}): exit status ${status}\n${err}\n${out}")
  endif()

  file(STRINGS "${transcript}" lines
    REGEX "\"event\":\"(store|scene)\"|\"line\":\"( 3|Die)\"|\"event\":\"active\".*\"active\":true")
  set(frame_seen -1)
  set(frame_keys "")
  set(frame_environments "")
  set(startup_frame -2)
  set(carry_frame -2)
  set(carry_reloaded FALSE)
  foreach(line IN LISTS lines)
    string(JSON frame GET "${line}" frame)
    string(JSON event GET "${line}" event)
    if(NOT frame STREQUAL frame_seen)
      end_of_frame()
      set(frame_seen ${frame})
    endif()

    if(event STREQUAL "log")
      string(JSON said GET "${line}" line)
      if(said STREQUAL " 3" OR said STREQUAL "Die")
        math(EXPR kills "${kills} + 1")
      endif()
    elseif(event STREQUAL "scene")
      if(carry_frame STREQUAL frame)
        set(carry_reloaded TRUE)
      endif()
    elseif(event STREQUAL "active")
      string(JSON object GET "${line}" object)
      if(object IN_LIST environments)
        list(APPEND frame_environments "${object}")
      endif()
    else()
      string(JSON key GET "${line}" key)
      string(JSON value GET "${line}" value)
      list(APPEND frame_keys "${key}")
      if(DEFINED value_${key})
        set(old_${key} ${value_${key}})
        set(value_${key} ${value})
      endif()

      if(key STREQUAL "PreviousEnvironment")
        if(value EQUAL old_PreviousEnvironment)
          fault("environment ${value} drawn twice in a row")
        endif()
        if(value LESS 0 OR NOT value LESS environment_count)
          fault("environment ${value} is not one of ${environment_count}")
          set(value_PreviousEnvironment 0)
        endif()
        math(EXPR starts "${starts} + 1")
        set(startup_frame ${frame})
        # The attempt starts with the kills carried into it.
        set(kills ${value_Enemykilled})
        set(level_at_start ${value_Level})
      elseif(key STREQUAL "Enemykilled")
        if(startup_frame STREQUAL frame)
          if(NOT value EQUAL 0)
            fault("start-up wrote Enemykilled ${value}, not 0")
          endif()
        else()
          if(NOT value EQUAL kills)
            fault("carried ${value} kills of an attempt that made ${kills}")
          endif()
          math(EXPR carries "${carries} + 1")
          set(carry_frame ${frame})
          set(carry_reloaded FALSE)
        endif()
      elseif(key STREQUAL "TotalKills")
        list(FIND frame_keys Level level_at)
        set(ammo_key "Ammo${value_weapon}")
        if(level_at EQUAL -1)
          set(order ${ammo_key} Coins TotalKills)
          math(EXPR losses "${losses} + 1")
        else()
          set(order ${ammo_key} Level Coins TotalKills)
          math(EXPR wins "${wins} + 1")
          math(EXPR goal "${level_at_start} + 1")
          # The dog may still make a kill in the seconds before the level completes.
          if(kills LESS goal)
            fault("won level ${level_at_start} (goal ${goal}) with ${kills} kills")
          endif()
          math(EXPR raised "${old_Level} + 1")
          if(NOT value_Level EQUAL raised)
            fault("a win wrote Level ${value_Level} over ${old_Level}")
          endif()
        endif()
        list(LENGTH order n)
        list(LENGTH frame_keys have)
        set(tail "")
        if(NOT have LESS n)
          math(EXPR from "${have} - ${n}")
          list(SUBLIST frame_keys ${from} ${n} tail)
        endif()
        if(NOT "${tail}" STREQUAL "${order}")
          fault("payout wrote [${frame_keys}], wanted [${order}] at the end")
        endif()
        math(EXPR coins "${old_Coins} + ${kCoinsPerKill} * ${kills}")
        if(NOT value_Coins EQUAL coins)
          fault("${kills} kills paid Coins ${old_Coins} -> ${value_Coins}, wanted ${coins}")
        endif()
        math(EXPR total "${old_TotalKills} + ${kills}")
        if(NOT value EQUAL total)
          fault("${kills} kills took TotalKills ${old_TotalKills} -> ${value}, wanted ${total}")
        endif()
        set(kills 0)
      endif()
    endif()
  endforeach()
  end_of_frame()
endforeach()

foreach(count starts carries)
  string(TOUPPER ${count} wanted)
  if(NOT ${count} EQUAL ${${wanted}})
    list(APPEND errors "the runs made ${${count}} ${count}, wanted ${${wanted}}")
  endif()
endforeach()
# The animals fight back, so how many attempts the bot wins is not fixed: every
# attempt ends as a win or a loss, and the deaths the runs ask for are losses.
math(EXPR ended "${wins} + ${losses}")
math(EXPR attempts "${WINS} + ${LOSSES}")
if(NOT ended EQUAL attempts)
  list(APPEND errors "the runs ended ${ended} attempts (${wins} won, ${losses} lost), wanted ${attempts}")
endif()
if(losses LESS LOSSES)
  list(APPEND errors "the runs made ${losses} losses, wanted at least ${LOSSES}")
endif()
if(errors)
  string(REPLACE ";" "\n" text "${errors}")
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "${starts} start-ups, ${wins} wins, ${losses} losses, ${carries} carries; "
  "Level ${value_Level}, Coins ${value_Coins}, TotalKills ${value_TotalKills}")
