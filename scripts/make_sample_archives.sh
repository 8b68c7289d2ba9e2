#!/usr/bin/env bash
# Builds the sample archive bundles with GNU tar: for each folder SOURCE_DIR/<n>/, a plain tar
# and a gzip tar of its files at paths relative to it (the tar bundle cache's layout), laid out
# as the content host serves bundles: OUT/{plain,scrambled}/Bundles/android/ + the plain address
# name (android_bundles_tar_<n>.bundle, android_bundles_tgz_<n>.bundle) and, for the archives
# the manifest lists, the hashed one (<def id>.<Timestamp>.bundle) that the STAGE and PROD tiers
# ask for. Deterministic: sorted names, fixed times and owners, no gzip time stamp.
#
# usage: make_sample_archives.sh SOURCE_DIR MANIFEST_CSV OUT_DIR
set -euo pipefail
src=$1
manifest=$2
out=$3
for tree in plain scrambled; do
  dest=$out/$tree/Bundles/android
  mkdir -p "$dest"
  for dir in "$src"/*/; do
    n=$(basename "$dir")
    tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner --format=gnu \
      -C "$dir" -cf "$dest/android_bundles_tar_$n.bundle" .
    gzip -n -c "$dest/android_bundles_tar_$n.bundle" >"$dest/android_bundles_tgz_$n.bundle"
    for kind in tar tgz; do
      id=android_bundles_${kind}_$n
      stamp=$(awk -F, -v id="$id" '$1 == id { print $3 }' "$manifest")
      [[ -z $stamp ]] || cp "$dest/$id.bundle" "$dest/$id.$stamp.bundle"
    done
  done
done
