#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite, then runs it again under
# AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize.sh; KVRT_SANITIZE_PASS=0 skips it).
# The fuzz replays run once: in the sanitizer pass, or in the normal one when that pass is skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
replay=ON
[[ ${KVRT_SANITIZE_PASS:-1} != 0 ]] && replay=OFF
"$root/scripts/build.sh" -DKVRT_FUZZ_REPLAY=$replay
build=${KVRT_BUILD_DIR:-$root/build}
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 900)
if [[ ${KVRT_SANITIZE_PASS:-1} != 0 ]]; then
  echo "test: sanitizer pass (build-asan/)"
  "$root/scripts/sanitize.sh"
fi
