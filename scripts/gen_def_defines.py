#!/usr/bin/env python3
"""Writes the def id constant classes from a source list.

usage: gen_def_defines.py SOURCE_LIST OUT_DIR

Each line of the list is "<class>\t<def name>\t<def id>" or "<class>" alone (a class without
constants); '#' starts a comment line. For each class OUT_DIR/<class>.h gets one
`static constexpr std::string_view` per def, named from the def name: upper case, every
character other than A-Z, 0-9 and '_' replaced by '_', a leading digit prefixed with '_'.
Two defs of one class that give the same name, or a value that is not a decimal id, stop the
run. OUT_DIR/DefDefinesLookup.cpp answers the constants of UserVarsDefDefines by name.
Files are rewritten only when their text changes, so a rerun does not rebuild anything.
"""
import os
import re
import sys

LOOKUP_CLASSES = ["UserVarsDefDefines"]


def constant_name(def_name):
    name = re.sub(r"[^A-Z0-9_]", "_", def_name.upper())
    if name[:1].isdigit():
        name = "_" + name
    return name


def read_list(path):
    classes = {}
    for number, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        cls = parts[0]
        if not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*DefDefines", cls):
            sys.exit(f"{path}:{number}: bad class name {cls!r}")
        constants = classes.setdefault(cls, {})
        if len(parts) == 1:
            continue
        if len(parts) != 3:
            sys.exit(f"{path}:{number}: expected class, def name and def id")
        name, value = constant_name(parts[1]), parts[2]
        if not re.fullmatch(r"-?[0-9]+", value):
            sys.exit(f"{path}:{number}: def id {value!r} is not a decimal number")
        if name in constants and constants[name] != value:
            sys.exit(f"{path}:{number}: {cls}.{name} is already {constants[name]}")
        constants[name] = value
    return classes


def header(cls, constants):
    lines = ["#pragma once", f"// Def ids of the chart {cls[:-len('DefDefines')]}ChartData. Generated: do not edit.",
             "#include <optional>", "#include <string_view>", "", f"class {cls} {{", " public:"]
    for name, value in constants.items():
        lines.append(f'  static constexpr std::string_view {name} = "{value}";')
    if cls in LOOKUP_CLASSES:
        lines.append("  // The value of the constant named exactly `name`, or none.")
        lines.append("  static std::optional<std::string_view> GetValueByName(std::string_view name);")
    lines.append("};")
    return "\n".join(lines) + "\n"


def lookup_source(classes):
    lines = ["// Look-up of def id constants by name. Generated: do not edit.", "#include <algorithm>",
             "#include <array>", "#include <utility>", ""]
    for cls in LOOKUP_CLASSES:
        lines.append(f'#include "data/charts/defines/{cls}.h"')
    lines.append("")
    for cls in LOOKUP_CLASSES:
        items = sorted(classes.get(cls, {}).items())
        lines.append("namespace {")
        lines.append(f"constexpr std::array<std::pair<std::string_view, std::string_view>, {len(items)}> k{cls}{{{{")
        for name, _ in items:
            lines.append(f'    {{"{name}", {cls}::{name}}},')
        lines.append("}};")
        lines.append("}  // namespace")
        lines.append("")
        lines.append(f"std::optional<std::string_view> {cls}::GetValueByName(std::string_view name) {{")
        lines.append(f"  const auto it = std::lower_bound(k{cls}.begin(), k{cls}.end(), name,")
        lines.append("                                   [](const auto& entry, std::string_view key) { return entry.first < key; });")
        lines.append(f"  if (it == k{cls}.end() || it->first != name) return std::nullopt;")
        lines.append("  return it->second;")
        lines.append("}")
        lines.append("")
    return "\n".join(lines)


def write_if_changed(path, text):
    if os.path.exists(path) and open(path, encoding="utf-8").read() == text:
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    classes = read_list(sys.argv[1])
    out_dir = os.path.join(sys.argv[2], "data", "charts", "defines")
    os.makedirs(out_dir, exist_ok=True)
    for cls, constants in classes.items():
        write_if_changed(os.path.join(out_dir, cls + ".h"), header(cls, constants))
    write_if_changed(os.path.join(out_dir, "DefDefinesLookup.cpp"), lookup_source(classes))


if __name__ == "__main__":
    main()
