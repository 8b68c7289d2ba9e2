#!/usr/bin/env python3
"""Compiles a sample of the sources a unity build joins, each on its own and without the
precompiled header, so that a file that needs an include its batch or the precompiled header
happened to provide fails here.

    compile_alone.py BUILD_DIR [--every N] [--all] [--jobs J]

The sample: every Nth joined file (default 25, the offset from KVRT_ALONE_OFFSET), plus the files
changed in the working tree and in the last commit when the source tree is a git checkout.
KVRT_ALONE_ALL=1 (or --all) compiles every joined file."""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys


def joined_sources(build):
    """Maps each source joined into a unity file to that unity file."""
    joined = {}
    include = re.compile(r'^#include "(.+)"$')
    for folder, _, files in os.walk(build):
        if os.path.basename(folder) != "Unity":
            continue
        for name in files:
            if not re.fullmatch(r"unity_\d+_cxx\.cxx", name):
                continue
            unit = os.path.join(folder, name)
            with open(unit) as f:
                for line in f:
                    m = include.match(line.strip())
                    if m:
                        joined[os.path.normpath(m.group(1))] = os.path.normpath(unit)
    return joined


def alone_command(command, unit, source):
    """The unit's compile command for the source alone: no launcher, no precompiled header, no
    output, no dependency file."""
    args = shlex.split(command)
    # The launcher (cmake -E env ... ccache) ends before the compiler, the first argument that is
    # neither an environment setting nor a launcher.
    start = 0
    for i, a in enumerate(args):
        base = os.path.basename(a)
        if base in ("cmake", "ccache") or a in ("-E", "env") or re.fullmatch(r"[A-Z_]+=.*", a):
            start = i + 1
            continue
        break
    out, skip = [args[start]], False
    rest = args[start + 1:]
    i = 0
    while i < len(rest):
        a = rest[i]
        if a in ("-o", "-c", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a == "-include" and i + 1 < len(rest) and "cmake_pch" in rest[i + 1]:
            i += 2
            continue
        if a.startswith("-include") and "cmake_pch" in a:
            i += 1
            continue
        if a in ("-MD", "-MMD", "-Winvalid-pch") or (a.endswith(".cxx") and os.path.normpath(a) == unit):
            i += 1
            continue
        out.append(a)
        i += 1
    return out + ["-fsyntax-only", source]


def changed_files(root):
    try:
        names = subprocess.run(["git", "-C", root, "diff", "--name-only", "HEAD"], capture_output=True,
                               text=True, check=True).stdout.split()
        names += subprocess.run(["git", "-C", root, "diff", "--name-only", "HEAD~1", "HEAD"],
                                capture_output=True, text=True, check=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        return set()
    return {os.path.normpath(os.path.join(root, n)) for n in names}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--source", default=None, help="the source tree (for the changed files)")
    p.add_argument("--every", type=int, default=25)
    p.add_argument("--all", action="store_true")
    p.add_argument("--jobs", type=int, default=2)
    a = p.parse_args()
    with open(os.path.join(a.build, "compile_commands.json")) as f:
        commands = {os.path.normpath(e["file"]): e for e in json.load(f)}
    joined = joined_sources(a.build)
    if not joined:
        print("compile_alone: no unity build here, nothing to check")
        return 0
    files = sorted(joined)
    if a.all or os.environ.get("KVRT_ALONE_ALL") == "1":
        sample = files
    else:
        offset = int(os.environ.get("KVRT_ALONE_OFFSET", "0")) % a.every
        sample = files[offset::a.every]
        if a.source:
            sample = sorted(set(sample) | (changed_files(a.source) & set(files)))

    def check(source):
        entry = commands.get(joined[source])
        if entry is None:
            return source, None
        args = alone_command(entry["command"], joined[source], source)
        r = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
        return source, r

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for source, r in pool.map(check, sample):
            if r is None:
                print(f"compile_alone: no compile command for {source}'s unit", file=sys.stderr)
                failed += 1
            elif r.returncode != 0:
                print(f"compile_alone: {source} does not compile on its own:\n{r.stdout}{r.stderr}", file=sys.stderr)
                failed += 1
    print(f"compile_alone: {len(sample) - failed} of {len(sample)} sampled files compile on their own "
          f"({len(files)} joined)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
