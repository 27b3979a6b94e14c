# One test executable per module, registered with CTest under a label and a timeout:
# strikewing_test(NAME engine_core LABELS engine SOURCES ... LIBS ... [TIMEOUT s]
#                 [ENVIRONMENT VAR=value])
include(GoogleTest)
function(strikewing_test)
    cmake_parse_arguments(T "" "NAME;TIMEOUT" "LABELS;SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(environment)
    if(T_ENVIRONMENT)
        set(environment ENVIRONMENT "${T_ENVIRONMENT}")
    endif()
    add_executable(test_${T_NAME} ${T_SOURCES})
    target_link_libraries(test_${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(test_${T_NAME} PRIVATE
        STRIKEWING_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        STRIKEWING_BINARY_DIR="${PROJECT_BINARY_DIR}")
    strikewing_warnings(test_${T_NAME})
    gtest_discover_tests(test_${T_NAME}
        PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT} ${environment}
                   # No test opens a link in the browser of whoever runs it: a test that
                   # opens links names a handler of its own.
                   ENVIRONMENT_MODIFICATION "STRIKEWING_URL_HANDLER=set:true"
        DISCOVERY_TIMEOUT 60)
endfunction()

# A benchmark executable in bench/: strikewing_bench(NAME core SOURCES ... LIBS ...)
function(strikewing_bench)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${B_NAME} ${B_SOURCES})
    target_link_libraries(bench_${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
    strikewing_warnings(bench_${B_NAME})
endfunction()

# A libFuzzer target (cmake --preset fuzz; .ci/run gives each a bounded run), built with
# AddressSanitizer and UndefinedBehaviorSanitizer so any report stops it:
# strikewing_fuzzer(NAME fuzz_scene_loader SOURCES ... LIBS ...)
function(strikewing_fuzzer)
    cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${F_NAME} ${F_SOURCES})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_include_directories(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${F_NAME} PRIVATE STRIKEWING_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
    strikewing_warnings(${F_NAME})
endfunction()
