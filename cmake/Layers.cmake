# kvrt_test_layer(<layer> [LIBS ...]): one test executable per layer folder under tests/,
# made of every .cpp below it plus the shared test support, registered with CTest.
# The test executables share one precompiled header of the standard library and GoogleTest
# (KVRT_TEST_PCH); with
# KVRT_UNITY_BUILD its sources are compiled KVRT_UNITY_BATCH at a time as one unit (names of a
# test file's helpers are unique across the files of a layer for that).
option(KVRT_TEST_PCH "Precompile the standard library and GoogleTest for each test executable" ON)

function(kvrt_test_layer layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target tests_${layer})
  string(REPLACE "/" "_" target ${target})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock kvrt_warnings)
  kvrt_compress_debug_when_linking(${target})
  if(KVRT_TEST_PCH)
    # The first test executable makes the precompiled header; the others reuse it (same flags).
    get_property(pch_owner GLOBAL PROPERTY KVRT_TEST_PCH_OWNER)
    if(pch_owner)
      target_precompile_headers(${target} REUSE_FROM ${pch_owner})
    else()
      target_precompile_headers(${target} PRIVATE
        <gtest/gtest.h> <algorithm> <atomic> <chrono> <cstdint> <cstring> <filesystem> <fstream> <functional>
        <map> <memory> <mutex> <optional> <stdexcept> <string> <string_view> <thread> <utility> <vector>)
      set_property(GLOBAL PROPERTY KVRT_TEST_PCH_OWNER ${target})
    endif()
    # g++ 12 reports false array bounds and overflows inside the standard headers once they are
    # precompiled (std::string's copies); the sanitizer pass checks the real bounds.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  kvrt_unity_build(${target} ${KVRT_UNITY_BATCH})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600 ENVIRONMENT "KVRT_TEST=1")
endfunction()
