# AddressSanitizer and UndefinedBehaviorSanitizer over everything the project
# compiles and links (-DSTILLHUNT_SANITIZE=ON; scripts/ci-sanitize.sh). Any
# finding aborts the program: no report is recovered from and carried on past.
option(STILLHUNT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(STILLHUNT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
