#!/usr/bin/env bash
# Sets up the machine, builds the client and runs it headless on the sample content. The sample
# chart databases are served on 127.0.0.1 by Python's http.server on a free port, which is
# stopped when the run ends. Each run starts on a fresh data folder (so it downloads the charts)
# unless KVRT_DATA_DIR names one to keep. Arguments are passed to kvrt-client (default: 600 frames).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build=${KVRT_BUILD_DIR:-$root/build}
charts=$build/sample-charts/scrambled
if [[ -n ${KVRT_DATA_DIR:-} ]]; then
  data=$KVRT_DATA_DIR
  fresh=
else
  data=$(mktemp -d "$build/run-data.XXXXXX")
  fresh=$data
fi
mkdir -p "$data"
args=("$@")
# An input script may bring the stored settings of the device it plays on (a saved account):
# "<script>.settings.json" beside "<script>.txt" seeds a fresh data folder, and the run stays
# offline on the fake server, whose player puts on the sample hat, boots and mask after log-in and
# whose offline clone wears the scarf and boots; another player, a wolf in other colours wearing
# the scarf and the mask, stands beside the avatar in each world room; the player's buddies are
# the visitor (online) and Juniper, and the mail inbox holds a note of each. Such a run keeps the
# simulated clock, so the script's times are the session's own, however loaded the machine is.
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  if [[ ${args[i]} == --input ]]; then
    seed=${args[i + 1]%.txt}.settings.json
    if [[ -n $fresh && -f $seed ]]; then
      mkdir -p "$data/persistent"
      cp "$seed" "$data/persistent/settings.json"
      args+=(--set offlineOnly=true --set 'fakeServerOutfit=701&703&705' --set 'fakeServerClone=702&703' --set 'fakeServerDen=1101&1102&1103' --set 'fakeServerVisitor=101:2966&2965&2967&2968:702&705' --set 'fakeServerBuddies=Visitor:1&Juniper:0' --set 'fakeServerMail=Juniper:See you at the pond&Visitor:Nice scarf' --set fakeServerClawPrize=1103 --set fakeServerLightDark=1456 --set fakeServerRoomHatch=1433:80706:211 --set fakeServerRoomChest=71207:701:1466 --set fakeServerAirdrop=1466:703 --set fakeServerNightAnimal=1436:66596:5 --set fakeServerIceBreak=1436:24 --set fakeServerRoomPot=1438 --set fakeServerScarePackage=98815:1103 --set fakeServerAdoptionToken=67573 --set fakeServerAdoptPet=212 --set 'fakeServerHotSpotDen=45004:42204=1102&42205=1103' --set fakeServerPetPerch=1101 --set fakeServerRoomSpawns=1448:5101:-2.5,0,0.5:1900 --set fakeServerPrizePal=701:213 --set 'fakeServerGifts=702&705' --set fakeServerGiftsAfter=2470 --set fakeServerEggs=80706 --set fakeServerEggsFrom=2240 --set fakeServerHatchPet=215 --set fakeServerDinoPet=214:5 --set fakeServerConvertAnimal=102 --set fakeServerCheckersConcede=2:2600 --set fakeServerFantasyAnimal=91382::74804:707 --set fakeServerFantasyFrom=2680 --seconds 2760 --simulated-clock)
    fi
  fi
done
((${#args[@]})) || args=(--frames 600)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$charts" >"$build/content-host.log" 2>&1 &
host_pid=$!
cleanup() {
  kill "$host_pid" 2>/dev/null || true
  wait "$host_pid" 2>/dev/null || true
  [[ -z $fresh ]] || rm -rf "$fresh"
}
trap cleanup EXIT
for _ in $(seq 100); do
  python3 -c "import socket, sys; socket.create_connection(('127.0.0.1', $port), 0.2)" 2>/dev/null && break
  kill -0 "$host_pid" 2>/dev/null || { echo "run.sh: the content host did not start:" >&2; cat "$build/content-host.log" >&2; exit 1; }
  sleep 0.05
done
echo "run.sh: content host http://127.0.0.1:$port/ serving $charts (pid $host_pid)"
"$build/app/kvrt-client" --data "$data" --content "$build/sample-package" \
  --set "DevBaseURL=http://127.0.0.1:$port/" "${args[@]}"
