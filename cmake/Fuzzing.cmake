# STILLHUNT_FUZZ=ON builds the libFuzzer harnesses of fuzz/ (clang only) and
# instruments the whole build for them: coverage for the fuzzer, and the
# address and undefined-behaviour sanitizers, whose findings abort.
option(STILLHUNT_FUZZ "Build the libFuzzer harnesses in fuzz/ (clang only)" OFF)
if(STILLHUNT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "STILLHUNT_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
