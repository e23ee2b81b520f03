# Reads the transcripts that a chain of scripts wrote (sim_chain.cmake keeps
# them in the case's work directory) and checks the time between two of their
# events, as each script states in comment lines of its own:
#   #> gap FROM ~> TO: game LO to HI[, time LO to HI]
# FROM and TO are regular expressions on the transcript's JSON lines. A check
# takes the first line that matches FROM after the FROM line of the script's
# previous check (so one pattern can pair its first and second match, then its
# second and third), then the first line after it that matches TO, and wants
# TO's "game_time" (scaled seconds) and, if given, its "time" (unscaled) to lie
# LO to HI seconds after FROM's, give or take 10 microseconds for the rounding
# of the six decimals that the clocks are written with. Invoked by CTest,
# after the chain, as:
#   cmake -DWORK=... -DSCRIPTS=a.sim|b.sim -P time_gaps.cmake

cmake_minimum_required(VERSION 3.25)

# Seconds with up to six decimals, as the transcript writes them, to whole
# microseconds: CMake's arithmetic knows only integers.
function(to_micro text out)
  if(NOT text MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "\"${text}\" is not a number of seconds")
  endif()
  set(whole "${CMAKE_MATCH_1}")
  string(SUBSTRING "${CMAKE_MATCH_3}000000" 0 6 fraction)
  string(REGEX REPLACE "^0+([0-9])" "\\1" fraction "${fraction}")
  math(EXPR micro "${whole} * 1000000 + ${fraction}")
  set(${out} ${micro} PARENT_SCOPE)
endfunction()

set(kSlack 10)  # microseconds
string(REPLACE "|" ";" scripts "${SCRIPTS}")
set(errors "")
set(checked 0)
set(step 0)
foreach(script IN LISTS scripts)
  math(EXPR step "${step} + 1")
  get_filename_component(name "${script}" NAME)
  file(STRINGS "${script}" gaps REGEX "^#> ")
  if(NOT gaps)
    continue()
  endif()
  set(transcript "${WORK}/${step}-${name}.jsonl")
  if(NOT EXISTS "${transcript}")
    message(FATAL_ERROR "${name}: no transcript at ${transcript}; did its chain run?")
  endif()
  # One list entry a line; the JSON lines hold no list separators once these go.
  file(READ "${transcript}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(after -1)  # the FROM line of the previous check
  foreach(gap IN LISTS gaps)
    if(NOT gap MATCHES
        "^#> gap (.+) ~> (.+): game ([0-9.]+) to ([0-9.]+)(, time ([0-9.]+) to ([0-9.]+))?$")
      message(FATAL_ERROR "${name}: cannot read \"${gap}\"")
    endif()
    set(from "${CMAKE_MATCH_1}")
    set(to "${CMAKE_MATCH_2}")
    set(bounds game "${CMAKE_MATCH_3}" "${CMAKE_MATCH_4}")
    if(CMAKE_MATCH_5)
      list(APPEND bounds time "${CMAKE_MATCH_6}" "${CMAKE_MATCH_7}")
    endif()

    set(i -1)
    set(from_at -1)
    set(from_line "")
    set(to_line "")
    foreach(line IN LISTS lines)
      math(EXPR i "${i} + 1")
      if(i LESS_EQUAL after)
        continue()
      endif()
      if(from_at EQUAL -1)
        if(line MATCHES "${from}")
          set(from_at ${i})
          set(from_line "${line}")
        endif()
      elseif(line MATCHES "${to}")
        set(to_line "${line}")
        break()
      endif()
    endforeach()
    if(from_at EQUAL -1)
      list(APPEND errors "${name}: no line matches \"${from}\" for \"${gap}\"")
      continue()
    endif()
    set(after ${from_at})
    if(to_line STREQUAL "")
      list(APPEND errors "${name}: no line matches \"${to}\" after \"${from_line}\"")
      continue()
    endif()

    while(bounds)
      list(POP_FRONT bounds clock low high)
      set(field time)
      if(clock STREQUAL "game")
        set(field game_time)
      endif()
      # The clock as written: a JSON reader would hand it back as a double.
      string(REGEX MATCH "\"${field}\":([0-9.]+)" _ "${from_line}")
      set(t0 "${CMAKE_MATCH_1}")
      string(REGEX MATCH "\"${field}\":([0-9.]+)" _ "${to_line}")
      set(t1 "${CMAKE_MATCH_1}")
      to_micro("${t0}" m0)
      to_micro("${t1}" m1)
      to_micro("${low}" lo)
      to_micro("${high}" hi)
      math(EXPR d "${m1} - ${m0}")
      math(EXPR lo "${lo} - ${kSlack}")
      math(EXPR hi "${hi} + ${kSlack}")
      if(d LESS lo OR d GREATER hi)
        list(APPEND errors "${name}: ${clock} ${t0} -> ${t1} is not ${low} to ${high} s apart:\n  \
${from_line}\n  ${to_line}")
      endif()
    endwhile()
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()

if(checked EQUAL 0 AND NOT errors)
  message(FATAL_ERROR "none of ${SCRIPTS} states a gap to check")
endif()
if(errors)
  string(REPLACE ";" "\n" text "${errors}")
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "${checked} gaps as the scripts state them")
