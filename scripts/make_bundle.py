#!/usr/bin/env python3
"""Writes a bundle file from a folder of readable sources (docs/bundles.md gives the format).

usage: make_bundle.py SOURCE_DIR OUT_FILE [--prefix assets/bundledassets/ui/windows/x/] [--main FILE]
       make_bundle.py --all SOURCES_ROOT OUT_DIR
       make_bundle.py --list BUNDLE_FILE

A "bundle.json" in SOURCE_DIR ({"prefix": ..., "main": ...}) gives the options not passed; it is
not a record. --all writes OUT_DIR/<folder>.bundle for every folder of SOURCES_ROOT that has one.

Every file below SOURCE_DIR becomes one record, named PREFIX + its relative path in lower case
with the source suffix dropped. The kind comes from the file name:
    NAME.prefab.json   object template: {"name", "active", "layer", "tag", "position", "rotation",
                       "scale", "components": [{"type", "fields"}], "children": [...]}
    NAME.scene.json    level scene: {"roots": [objects as above]}; the scene's name is NAME as
                       written (letter case kept) unless the file gives "name"
    NAME.png, .jpg     texture; an optional NAME.png.meta.json gives {"filterMode", "wrapMode"}
    NAME.sprite.json   sprite: {"texture": path of a texture in SOURCE_DIR, "rect", "pivot",
                       "pixelsPerUnit", "border"}
    NAME.mesh.json     mesh: {"vertices", "normals", "uv", "colors" (flat number lists),
                       "subMeshes": [[indices]]}
    NAME.asset.json    data asset: {"type": registered type name, "fields": {...}}
    NAME.clip.json     audio clip: {"samples", "channels", "frequency", "preloadAudioData",
                       "loadFrames", "loadFails", "refuseLoad"}
    NAME.mixer.json    audio mixer: {"groups": [names], "output": group name,
                       "parameters": {name: number}, "snapshots": {name: {parameter: number}}}
    NAME.shader.json   shader: {"name", "renderQueue", "maximumLOD", "keywords", "properties": [{"name",
                       "type", "default", "texture"}], "raster": {...}}
    NAME.mat.json      material: {"shader": name, "renderQueue", "keywords", "floats", "colors",
                       "vectors", "textures": {property: {"asset": name}}}
    NAME.controller.json  animator controller (its bundle form)
    NAME.playable.json    timeline (its bundle form)
    NAME.navmesh.json  navigation source: {"vertices", "triangles" (flat lists), "areas", "settings"}
    anything else      text asset (its bytes as they are)
Scenes make a level bundle, which holds them and the assets they use (at most one navigation
source). Records are written sorted by name, the
--main file first (the bundle's first asset is the one a loader takes).
"""
import argparse
import json
import os
import struct
import sys
import zlib

MAGIC = b"KVBUNDLE"
VERSION = 1
LEVEL_FLAG = 1
KINDS = {"template": 1, "scene": 2, "texture": 3, "sprite": 4, "mesh": 5, "text": 6, "data": 7, "clip": 8,
         "mixer": 9, "shader": 10, "material": 11, "controller": 12, "timeline": 13, "navigation": 14}
KIND_NAMES = {v: k for k, v in KINDS.items()}
SUFFIXES = [  # (source suffix, kind, suffix of the record name)
    (".prefab.json", "template", ".prefab"),
    (".scene.json", "scene", ".scene"),
    (".sprite.json", "sprite", ".sprite"),
    (".mesh.json", "mesh", ".mesh"),
    (".asset.json", "data", ".asset"),
    (".clip.json", "clip", ".clip"),
    (".mixer.json", "mixer", ".mixer"),
    (".shader.json", "shader", ".shader"),
    (".mat.json", "material", ".mat"),
    (".controller.json", "controller", ".controller"),
    (".playable.json", "timeline", ".playable"),
    (".navmesh.json", "navigation", ".navmesh"),
    (".png", "texture", ".png"),
    (".jpg", "texture", ".jpg"),
    (".jpeg", "texture", ".jpeg"),
]
META_SUFFIX = ".meta.json"
CONFIG = "bundle.json"


class BundleError(Exception):
    pass


def compact(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False, allow_nan=False).encode("utf-8")


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise BundleError(f"{path}: {e}")


def classify(rel):
    lower = rel.lower()
    for suffix, kind, name_suffix in SUFFIXES:
        if lower.endswith(suffix):
            return kind, lower[: -len(suffix)] + name_suffix, rel[: -len(suffix)]
    return "text", lower, rel


def record_for(source_dir, rel, prefix):
    path = os.path.join(source_dir, rel)
    kind, name, stem = classify(rel)
    full = prefix + name
    meta, blob = {}, b""
    if kind in ("template", "mesh", "mixer", "shader", "material", "controller", "timeline", "navigation"):
        blob = compact(read_json(path))
    elif kind == "clip":
        meta = read_json(path)
        if not isinstance(meta, dict):
            raise BundleError(f"{path}: a clip is an object of settings")
    elif kind == "scene":
        scene = read_json(path)
        if not isinstance(scene, dict) or not isinstance(scene.get("roots"), list):
            raise BundleError(f"{path}: a scene is an object with a list of roots")
        meta = {"scene": scene.get("name", os.path.basename(stem))}
        blob = compact({"roots": scene["roots"]})
    elif kind == "texture":
        with open(path, "rb") as f:
            blob = f.read()
        if os.path.exists(path + META_SUFFIX):
            meta = read_json(path + META_SUFFIX)
    elif kind == "sprite":
        meta = read_json(path)
        if not isinstance(meta, dict) or not isinstance(meta.get("texture"), str):
            raise BundleError(f"{path}: a sprite names its texture")
        meta["texture"] = prefix + meta["texture"].lower()
    elif kind == "data":
        data = read_json(path)
        if not isinstance(data, dict) or not isinstance(data.get("type"), str):
            raise BundleError(f"{path}: a data asset names its type")
        meta = {"type": data["type"]}
        blob = compact(data.get("fields", {}))
    else:
        with open(path, "rb") as f:
            blob = f.read()
    return {"kind": KINDS[kind], "name": full, "meta": compact(meta) if meta else b"", "blob": blob}


def encode(records, level):
    table, data = b"", b""
    for r in records:
        name = r["name"].encode("utf-8")
        table += struct.pack("<BBHIQ", r["kind"], 0, len(name), len(r["meta"]), len(r["blob"])) + name
        data += r["meta"] + r["blob"]
    header = MAGIC + struct.pack("<IIIIQ", VERSION, LEVEL_FLAG if level else 0, len(records), len(table), len(data))
    body = header + table + data
    return body + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


def build(source_dir, prefix, main=None):
    prefix = prefix.lower()
    if not prefix.startswith("assets/") or not prefix.endswith("/"):
        raise BundleError(f"the prefix {prefix!r} is not a project folder (assets/.../)")
    rels = []
    for folder, _, files in os.walk(source_dir):
        for f in files:
            if f.endswith(META_SUFFIX) or (f == CONFIG and folder == source_dir):
                continue
            rels.append(os.path.relpath(os.path.join(folder, f), source_dir).replace(os.sep, "/"))
    if not rels:
        raise BundleError(f"{source_dir} holds no sources")
    records = [record_for(source_dir, rel, prefix) for rel in rels]
    names = [r["name"] for r in records]
    if len(set(names)) != len(names):
        raise BundleError("two sources give the same record name")
    main_name = record_for(source_dir, main, prefix)["name"] if main else None
    records.sort(key=lambda r: (r["name"] != main_name, r["name"]))
    scenes = sum(1 for r in records if r["kind"] == KINDS["scene"])
    if sum(1 for r in records if r["kind"] == KINDS["navigation"]) > 1:
        raise BundleError("a bundle holds at most one navigation source")
    textures = {r["name"] for r in records if r["kind"] == KINDS["texture"]}
    for r in records:
        if r["kind"] == KINDS["sprite"] and json.loads(r["meta"])["texture"] not in textures:
            raise BundleError(f"the sprite {r['name']} names a texture the folder does not hold")
    return encode(records, scenes > 0)


def decode(data):
    """The records of a bundle file, for --list and the tests of this tool."""
    if data[:8] != MAGIC or zlib.crc32(data[:-4]) & 0xFFFFFFFF != struct.unpack("<I", data[-4:])[0]:
        raise BundleError("not a bundle file, or corrupt")
    version, flags, count, table_len, data_len = struct.unpack("<IIIIQ", data[8:32])
    at, records = 32, []
    for _ in range(count):
        kind, _, name_len, meta_len, blob_len = struct.unpack("<BBHIQ", data[at:at + 16])
        name = data[at + 16:at + 16 + name_len].decode("utf-8")
        records.append((kind, name, meta_len, blob_len))
        at += 16 + name_len
    out = []
    for kind, name, meta_len, blob_len in records:
        out.append({"kind": kind, "name": name, "meta": data[at:at + meta_len],
                    "blob": data[at + meta_len:at + meta_len + blob_len]})
        at += meta_len + blob_len
    return version, flags, out


def build_folder(source_dir, prefix=None, main_file=None):
    config_path = os.path.join(source_dir, CONFIG)
    config = read_json(config_path) if os.path.exists(config_path) else {}
    prefix = prefix or config.get("prefix")
    if not prefix:
        raise BundleError(f"{source_dir}: no --prefix and no prefix in {CONFIG}")
    return build(source_dir, prefix, main_file or config.get("main"))


def write(path, data):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("source", nargs="?")
    parser.add_argument("out", nargs="?")
    parser.add_argument("--prefix")
    parser.add_argument("--main")
    parser.add_argument("--list", metavar="BUNDLE_FILE")
    parser.add_argument("--all", action="store_true")
    args = parser.parse_args()
    try:
        if args.list:
            with open(args.list, "rb") as f:
                version, flags, records = decode(f.read())
            print(f"version {version}, {'level bundle' if flags & LEVEL_FLAG else 'asset bundle'}")
            for r in records:
                print(f"{KIND_NAMES.get(r['kind'], r['kind']):8} {len(r['blob']):8} {r['name']}")
            return 0
        if not (args.source and args.out):
            parser.error("SOURCE_DIR and OUT_FILE (or SOURCES_ROOT and OUT_DIR) are needed")
        if args.all:
            for name in sorted(os.listdir(args.source)):
                folder = os.path.join(args.source, name)
                if os.path.exists(os.path.join(folder, CONFIG)):
                    write(os.path.join(args.out, name + ".bundle"), build_folder(folder))
        else:
            write(args.out, build_folder(args.source, args.prefix, args.main))
    except (BundleError, OSError) as e:
        print(f"make_bundle.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
