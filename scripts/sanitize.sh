#!/usr/bin/env bash
# Builds the libraries and the test executables with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $KVRT_ASAN_BUILD_DIR) and runs the whole test suite under them.
# Extra arguments go to ctest (for example -R tests_util).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVRT_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/setup.sh"
KVRT_BUILD_DIR=$build "$root/scripts/build.sh" -DKVRT_SANITIZE=ON -DKVRT_BENCH=OFF
# Any report fails the test that made it; leaks are reported at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j "$(nproc)" --timeout 1800 "$@"
