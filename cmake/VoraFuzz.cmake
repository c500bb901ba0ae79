# Fuzzing. With VORA_FUZZ=ON (a separate clang tree, see the README) the whole tree is
# compiled with coverage instrumentation for libFuzzer and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and every fuzz target becomes a libFuzzer program. Without it
# the same targets are linked against a small replay runner and registered with ctest, so
# the normal build replays every corpus and regression file once.
option(VORA_FUZZ "Build the fuzz targets as libFuzzer programs (clang only)" OFF)

if(VORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VORA_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1)
    add_link_options(-fsanitize=address,undefined)
endif()
