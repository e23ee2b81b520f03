# Strict warnings for the project's own targets only; third-party headers come
# in as SYSTEM includes so their warnings never fail our build.
#
# Warnings never fail a user's build: -Werror is for developers and CI
# (-DSTILLHUNT_WERROR=ON).
option(STILLHUNT_WERROR "Treat the project's warnings as errors (developers, CI)" OFF)

function(sh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(STILLHUNT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
