# Compiler cache, linker and warning flags shared by every target.

find_program(KVRT_CCACHE ccache)
if(KVRT_CCACHE)
  # Base dir + no dir hashing: a clone in another folder reuses the cache this checkout filled.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${KVRT_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

find_program(KVRT_MOLD mold)
find_program(KVRT_LLD ld.lld)
if(KVRT_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(KVRT_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(kvrt_warnings INTERFACE)
target_compile_options(kvrt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
  -Wshadow -Wconversion -Wsign-conversion)
if(KVRT_WERROR)
  target_compile_options(kvrt_warnings INTERFACE -Werror)
endif()

if(KVRT_LIBFUZZER)
  # Coverage for libFuzzer in every library; the targets link the fuzzer's main (fuzz/).
  # clang 14 cannot emit coroutines with -fsanitize=function under coverage ("Cannot represent
  # a difference across sections"): that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(KVRT_SANITIZE)
  # -Og: the sanitizer pass compiles in less than half the time of -O2 and its reports keep
  # their lines; the tests run about as fast.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -Og)
  add_link_options(-fsanitize=address,undefined)
endif()
# Debug information that serves where it is kept: the sanitizer pass keeps functions and line
# tables only (-g1, all its reports and the symbolizer read); the normal pass keeps it whole, in
# .dwo files beside the objects (-gsplit-dwarf), so that no executable carries its own copy of the
# libraries' debug information (the debugger reads the .dwo files). Both compress it (-gz).
if(KVRT_SANITIZE AND NOT KVRT_LIBFUZZER)
  add_compile_options(-g1 -gz)
elseif(NOT KVRT_LIBFUZZER)
  add_compile_options($<$<CONFIG:RelWithDebInfo,Debug>:-gsplit-dwarf$<SEMICOLON>-gz>)
endif()

# Jumbo builds: a target's sources are compiled a batch at a time as one unit, which parses the
# shared headers and instantiates the shared templates once per batch. Each source keeps its
# file-local names in an anonymous namespace with names unique within its folder and no
# `using namespace` at file scope, so files join cleanly; a file that cannot join is marked
# SKIP_UNITY_BUILD_INCLUSION where its target is made. tests/SourcesAlone checks that a sample of
# the joined files still compile on their own (a missing include shows there).
option(KVRT_UNITY_BUILD "Compile the sources a batch of files at a time as one unit" ON)
set(KVRT_UNITY_BATCH 8 CACHE STRING "Test sources per unit in a unity build")
set(KVRT_UNITY_LIB_BATCH 16 CACHE STRING "Library sources per unit in a unity build")
function(kvrt_unity_build target batch)
  if(KVRT_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    # Coroutine frames of lambdas in anonymous namespaces trip this warning once files are joined.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# The libraries' precompiled header: the standard headers most of their sources include and
# nlohmann-json (the heaviest third-party header they share). A small target makes it and the
# libraries reuse it (same flags), so that neither waits for the other.
option(KVRT_PCH "Precompile the standard library and nlohmann-json for the libraries" ON)
function(kvrt_library_pch target)
  if(NOT KVRT_PCH)
    return()
  endif()
  if(NOT TARGET kvrt_library_pch)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kvrt_library_pch.cpp CONTENT "// Makes the libraries' precompiled header.\n")
    add_library(kvrt_library_pch OBJECT ${CMAKE_BINARY_DIR}/kvrt_library_pch.cpp)
    target_link_libraries(kvrt_library_pch PRIVATE kvrt_warnings nlohmann_json::nlohmann_json)
    target_precompile_headers(kvrt_library_pch PRIVATE
      <algorithm> <any> <array> <compare> <coroutine> <cmath> <cstddef> <cstdint> <cstring> <exception>
      <functional> <map> <memory> <new> <optional> <set> <source_location> <span> <stdexcept> <string>
      <string_view> <type_traits> <typeinfo> <unordered_map> <unordered_set> <utility> <vector>
      <nlohmann/json.hpp>)
  endif()
  target_precompile_headers(${target} REUSE_FROM kvrt_library_pch)
  # g++ 12 reports false array bounds and overflows inside the standard headers once they are
  # precompiled (std::string's copies), as for the tests; the sanitizer pass checks the real bounds.
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
endfunction()

# Programmer-error checks (engine/Check.h) are on in the sanitizer and fuzz builds and in debug builds.
if(KVRT_SANITIZE OR KVRT_LIBFUZZER)
  add_compile_definitions(KVRT_CHECKS=1)
else()
  add_compile_definitions($<$<CONFIG:Debug>:KVRT_CHECKS=1>)
endif()
if(NOT KVRT_DEV_LOG)
  add_compile_definitions(KVRT_RELEASE_LOG=1)
endif()
