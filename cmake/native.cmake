# Native (Linux) configuration: the engine's tools, tests and benchmarks.

add_executable(calendar-dump ${CMAKE_SOURCE_DIR}/tools/calendar_dump.cpp)
target_link_libraries(calendar-dump PRIVATE oskadel_almanac oskadel_events)
set_target_properties(calendar-dump PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_test(NAME almanac_dump COMMAND ${CMAKE_COMMAND} -DDUMP=$<TARGET_FILE:calendar-dump>
                                   -P ${CMAKE_SOURCE_DIR}/tests/engine/almanac_dump_check.cmake)

if(OSKADEL_HAVE_GTEST)
  file(GLOB ENGINE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/*.cpp)
  add_executable(engine_tests ${ENGINE_TEST_SOURCES})
  target_link_libraries(engine_tests PRIVATE oskadel_almanac oskadel_userdates oskadel_events oskadel_dayicon GTest::gtest_main)
  target_compile_definitions(engine_tests PRIVATE OSKADEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME engine_tests COMMAND engine_tests)
endif()

find_program(NODE_EXECUTABLE node)
include(${CMAKE_SOURCE_DIR}/tools/yeartable/tests.cmake OPTIONAL)

# The almanac of every day of 1-2049 against two independent lunar-calendar
# libraries (the npm packages of tests/oracle, installed by scripts/setup-tests.sh).
# A larger young generation keeps the libraries' many short-lived objects cheap.
if(NODE_EXECUTABLE)
  add_test(NAME almanac_oracle
           COMMAND ${NODE_EXECUTABLE} --max-semi-space-size=64 ${CMAKE_SOURCE_DIR}/tests/oracle/check-almanac.mjs
                   $<TARGET_FILE:calendar-dump>)
else()
  add_test(NAME almanac_oracle COMMAND ${CMAKE_COMMAND} -P ${CMAKE_SOURCE_DIR}/tools/yeartable/no-node.cmake)
endif()
set_tests_properties(almanac_oracle PROPERTIES TIMEOUT 900)

find_package(benchmark QUIET)
if(benchmark_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
endif()
