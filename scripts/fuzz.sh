#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (ASan + UBSan) into build-fuzz/ (or
# $KVRT_FUZZ_BUILD_DIR) and runs one target for SECONDS (default 600). New inputs that add
# coverage are merged into the checked-in corpus fuzz/corpus/TARGET, which is then minimised
# (-merge=1 into an empty folder) so that it stays small. A crash leaves its input in build-fuzz/artifacts/TARGET/ and fails the script.
#   scripts/fuzz.sh fuzz_invariant_number 600
#   KVRT_FUZZ_JOBS=4 scripts/fuzz.sh fuzz_settings_store 900   # 4 processes (-fork)
#   scripts/fuzz.sh --build                                     # only build
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KVRT_FUZZ_BUILD_DIR:-$root/build-fuzz}
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] | --build}
seconds=${2:-600}
jobs=${KVRT_FUZZ_JOBS:-1}

"$root/scripts/setup.sh" --fuzz
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
if [[ ! -f $build/build.ninja ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKVRT_LIBFUZZER=ON -DKVRT_TESTS=OFF -DKVRT_BENCH=OFF
fi
if [[ $target == --build ]]; then
  cmake --build "$build" -j "$(nproc)"
  exit 0
fi
cmake --build "$build" -j "$(nproc)" --target "$target"

corpus=$root/fuzz/corpus/$target
work=$build/work/$target
artifacts=$build/artifacts/$target
mkdir -p "$corpus" "$work" "$artifacts"
dict=()
[[ -f $root/fuzz/dict/$target.dict ]] && dict=(-dict="$root/fuzz/dict/$target.dict")
parallel=()
((jobs > 1)) && parallel=(-fork="$jobs")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
before=$(find "$corpus" -type f | wc -l)
status=0
# New inputs go to the work folder; the checked-in corpus is read as seeds.
"$build/fuzz/$target" "${dict[@]}" "${parallel[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$corpus" || status=$?
# Re-minimise: the smallest set covering the edges (hit counts ignored) of the checked-in corpus
# and the new inputs replaces the hash-named files; named ones (seed-*, regress-*) always stay.
merged=$build/merged/$target
rm -rf "$merged" && mkdir -p "$merged"
if "$build/fuzz/$target" -merge=1 -use_counters=0 "${dict[@]}" "$merged" "$corpus" "$work" >"$build/merge-$target.log" 2>&1; then
  find "$corpus" -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
  kept=$(find "$corpus" -type f -exec sha1sum {} + | cut -d' ' -f1 | sort -u)
  for f in "$merged"/*; do
    [[ -f $f ]] || continue
    grep -qx "$(basename "$f")" <<<"$kept" || cp "$f" "$corpus/"
  done
else
  echo "fuzz: merge failed, see $build/merge-$target.log" >&2
  ((status != 0)) || status=1
fi
after=$(find "$corpus" -type f | wc -l)
echo "fuzz: $target ran ${seconds}s (jobs $jobs), exit $status; corpus $before -> $after files ($(cat "$corpus"/* 2>/dev/null | wc -c) bytes)"
if ((status != 0)); then
  echo "fuzz: failing inputs in $artifacts:" >&2
  ls -1 "$artifacts" >&2 || true
fi
exit "$status"
