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
# Programmer-error checks (engine/Check.h) are on in the sanitizer and fuzz builds and in debug builds.
if(KVRT_SANITIZE OR KVRT_LIBFUZZER)
  add_compile_definitions(KVRT_CHECKS=1)
else()
  add_compile_definitions($<$<CONFIG:Debug>:KVRT_CHECKS=1>)
endif()
if(NOT KVRT_DEV_LOG)
  add_compile_definitions(KVRT_RELEASE_LOG=1)
endif()
