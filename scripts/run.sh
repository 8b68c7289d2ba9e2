#!/usr/bin/env bash
# Sets up the machine, builds the client and runs it headless and offline on the sample content.
# Arguments are passed to kvrt-client (default: 600 frames).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${KVRT_BUILD_DIR:-$root/build}
data=${KVRT_DATA_DIR:-$root/build/run-data}
mkdir -p "$data"
args=("$@")
((${#args[@]})) || args=(--frames 600)
# Offline: no server answers the internet check's addresses, so the run is in an offline mode
# (the background check ends at once instead of resetting with NO_INTERNET every cycle).
exec "$build/app/kvrt-client" --data "$data" --content "$root/sample-content" \
  --set chartAllowOfflineMode=true "${args[@]}"
