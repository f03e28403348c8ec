# Sanitizer and fuzzing builds (presets asan and fuzz); the linux and windows presets leave both off.
#   KORVEL_SANITIZE  sanitizers for every target, as -fsanitize takes them ("address", "address,undefined")
#   KORVEL_FUZZ      also instrument for libFuzzer and build the fuzz targets of tests/fuzz (clang only)
set(KORVEL_SANITIZE "" CACHE STRING "Sanitizers for every target, as -fsanitize takes them (empty: none)")
option(KORVEL_FUZZ "Build the fuzz targets of tests/fuzz (clang only)" OFF)

if(KORVEL_SANITIZE)
    # any finding stops the program: a test or a fuzz run fails on the first one
    add_compile_options(-fsanitize=${KORVEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KORVEL_SANITIZE})
endif()

if(KORVEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KORVEL_FUZZ needs clang (libFuzzer): use the fuzz preset")
    endif()
    # coverage for the fuzzer in every library; the fuzz targets link the fuzzer's main themselves
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
