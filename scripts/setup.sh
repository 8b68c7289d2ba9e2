#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: when everything is
# present it only checks and returns. Run as root (or with sudo available).
#   scripts/setup.sh            build + test dependencies
#   scripts/setup.sh --fuzz     also clang and libFuzzer's runtime for long fuzz runs
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ mold pkg-config
  libsqlite3-dev sqlite3 openssl libcurl4-openssl-dev libssl-dev zlib1g-dev libarchive-dev
  nlohmann-json3-dev libxml2-dev libpcre2-dev libidn2-dev libicu-dev libpng-dev libturbojpeg0-dev
  libfreetype-dev fonts-dejavu-core
  libbullet-dev libbox2d-dev librecast-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  python3 tar gzip curl file libjpeg-turbo-progs
  ca-certificates  # the trust store every https request starts from
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-14-dev llvm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
