#!/usr/bin/env bash
# Builds the sample archive bundles with GNU tar: for each folder sample-content/archives/<n>/,
# OUT/{plain,scrambled}/Bundles/android/android_bundles_tgz_<n>.bundle (gzip tar) and
# android_bundles_tar_<n>.bundle (plain tar), laid out as the content host serves them. The
# entries are the folder's files at paths relative to it (the tar bundle cache's layout).
# Deterministic: sorted names, fixed times and owners, no gzip time stamp.
#
# usage: make_sample_archives.sh SOURCE_DIR OUT_DIR
set -euo pipefail
src=$1
out=$2
for tree in plain scrambled; do
  dest=$out/$tree/Bundles/android
  mkdir -p "$dest"
  for dir in "$src"/*/; do
    n=$(basename "$dir")
    tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner --format=gnu \
      -C "$dir" -cf "$dest/android_bundles_tar_$n.bundle" .
    gzip -n -c "$dest/android_bundles_tar_$n.bundle" >"$dest/android_bundles_tgz_$n.bundle"
  done
done
