# Helpers shared by every folder of the tree.

# vora_add_library(name SHARED|STATIC sources...): a platform or support library whose
# headers are included from the repository root ("platform/com/ComPtr.h"). A shared one
# exports only what its headers mark VORA_EXPORT (platform/base/Export.h).
function(vora_add_library name kind)
    add_library(${name} ${kind} ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(kind STREQUAL "SHARED")
        set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                 VISIBILITY_INLINES_HIDDEN ON)
        # The programs load it at run time: an install carries it (cmake/VoraInstall.cmake).
        set_property(GLOBAL APPEND PROPERTY VORA_SHARED_LIBRARIES ${name})
    endif()
endfunction()

# A MODULE library (dlopen'ed, never linked) that exports only the four module entry points.
function(vora_module_library name)
    add_library(${name} MODULE ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE vora_com)
    # Under clang's sanitizers (the fuzzing tree) the runtime lives in the program, so a
    # module cannot resolve its sanitizer symbols at link time.
    if(NOT VORA_FUZZ)
        target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# vora_add_module(Name sources...): a component module.
# After each build the module is registered into the build tree's own registry, so a fresh
# tree runs as it is. Registration runs under the registry's lock, so parallel builds may
# register several modules at once.
function(vora_add_module name)
    vora_module_library(${name} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VORA_REGISTERED_MODULES ${name})
    # tools/vorareg comes later in the tree than the modules: its target does not exist yet
    # here, but dependencies and generator expressions are resolved once all are defined.
    add_dependencies(${name} vorareg)
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E env --unset=VORA_REGISTRY_DIR
                $<TARGET_FILE:vorareg> $<TARGET_FILE:${name}>
        COMMENT "Registering ${name}"
        VERBATIM)
endfunction()

# vora_add_test_module(Name sources...): a module only the tests load; they register it
# into their own temporary registry, never into the build tree's.
function(vora_add_test_module name)
    if(VORA_BUILD_TESTS)
        vora_module_library(${name} ${ARGN})
    endif()
endfunction()

# vora_add_test(name sources... [LIBS libs...]): a GoogleTest suite run by ctest.
# Every test process gets the sanitizer options and a private registry directory is
# the fixture's job (testing/TempRegistry.h).
function(vora_add_test name)
    if(NOT VORA_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    # The variables reach each test process through "cmake -E env" run before it: a
    # list-valued ENVIRONMENT property does not survive gtest_discover_tests (only its
    # first entry would arrive), while the emulator's list becomes plain arguments.
    # A ThreadSanitizer report fails the test that made it (the sanitizer's exit code).
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/tsan.supp:second_deadlock_stack=1:exitcode=66;QT_QPA_PLATFORM=offscreen")
    # ctest lists each program's tests as it starts; a sanitized program on a loaded machine
    # may take far longer to list them than the default 5 s, which ends the whole run.
    # Each test carries its suite's name as a label, so that a run can take whole suites.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
                         PROPERTIES LABELS ${name})
endfunction()
