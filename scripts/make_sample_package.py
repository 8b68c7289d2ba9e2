#!/usr/bin/env python3
"""Lays out the sample application package: the packaged bundles and their enciphered manifest.

usage: make_sample_package.py MANIFEST_CSV BUNDLES_DIR OUT_DIR [--platform android]

Every BUNDLES_DIR/<def id>.bundle whose def id has a row in MANIFEST_CSV (the bundle manifest
chart's source: DefID, DefName, Timestamp, Size) is copied to
OUT_DIR/BundleCache_<platform>/<def id>.<stamp>.bundle. The packaged manifest
OUT_DIR/StreamingAssetsManifest_<platform>.txt lists them, one "hashed name,relative path" line
each, without a final line break, enciphered as the client deciphers it: the marker, then the
base64 of AES-128-ECB over the zero-padded UTF-8 text with the MD5 of the key as the key.
The key is the client's default (setting markedTextKey) unless --key gives another.
"""
import argparse
import base64
import csv
import hashlib
import os
import shutil
import subprocess
import sys

MARKER = "%%Uj1JU1STBnL2%%"
DEFAULT_KEY = "kvrt-marked-text-key-1"


def encipher(plain, key):
    data = plain.encode("utf-8")
    data += b"\0" * (-len(data) % 16)
    key_hex = hashlib.md5(key.encode("utf-8")).hexdigest()
    cipher = subprocess.run(["openssl", "enc", "-aes-128-ecb", "-nopad", "-K", key_hex],
                            input=data, capture_output=True, check=True).stdout
    return MARKER + base64.b64encode(cipher).decode("ascii")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("manifest")
    parser.add_argument("bundles")
    parser.add_argument("out")
    parser.add_argument("--platform", default="android")
    parser.add_argument("--key", default=DEFAULT_KEY)
    args = parser.parse_args()

    with open(args.manifest, newline="", encoding="utf-8") as f:
        stamps = {row["DefID"]: row["Timestamp"] for row in csv.DictReader(f)}
    folder = "BundleCache_" + args.platform
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(os.path.join(args.out, folder))
    lines = []
    for name in sorted(os.listdir(args.bundles)):
        def_id, ext = os.path.splitext(name)
        if ext != ".bundle" or def_id not in stamps:
            continue
        hashed = def_id + "." + stamps[def_id] + ext
        shutil.copyfile(os.path.join(args.bundles, name), os.path.join(args.out, folder, hashed))
        lines.append(hashed + "," + hashed)
    if not lines:
        sys.exit("make_sample_package.py: no bundle of " + args.bundles + " has a manifest row")
    manifest = os.path.join(args.out, "StreamingAssetsManifest_" + args.platform + ".txt")
    with open(manifest, "w", encoding="ascii") as f:
        f.write(encipher("\n".join(lines), args.key))


if __name__ == "__main__":
    main()
