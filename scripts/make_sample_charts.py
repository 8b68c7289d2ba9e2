#!/usr/bin/env python3
"""Builds the chart databases of the sample content.

usage: make_sample_charts.py SOURCE_DIR OUT_DIR [--id-key K] [--data-key-prefix P] [--build Dev]

SOURCE_DIR holds one folder per database file stem, each with one CSV file per table (see
sample-content/README.md). OUT_DIR/plain and OUT_DIR/scrambled each get <build>/charts/ with,
per stem, <stem>.db, <stem>.<hash>.db (the name the STAGE and PROD tiers ask for) and
<stem>_hash.txt holding the hash alone (the lower-case hex MD5 of the file, no line end).

Every table has the text columns defId, template and data; its first row is the header
(defId "-100", data the column names). "DBSettings" holds "encrypted" ("true" or "false") and
"useNewDb". Scrambled databases store defId and data as
    Base64(UTF-8(XOR(UTF-16 units of the text, UTF-16 units of the key)))
with the id key for every defId and the data-key prefix + the plain def id for each data.
The key defaults are the client's own (build settings "chartIdKey", "chartDataKeyPrefix").
"""
import argparse
import base64
import hashlib
import os
import shutil
import sqlite3
import sys
import tempfile

HEADER_ID = "-100"
DEFAULT_ID_KEY = "kV7#rQ"
DEFAULT_DATA_KEY_PREFIX = "d9!X"


def utf16_units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def xor_units(text, key):
    units, key_units = utf16_units(text), utf16_units(key)
    out = bytes()
    for i, unit in enumerate(units):
        out += (unit ^ key_units[i % len(key_units)]).to_bytes(2, "little")
    return out.decode("utf-16-le", "surrogatepass")


def scramble(text, key):
    return base64.b64encode(xor_units(text, key).encode("utf-8", "surrogatepass")).decode("ascii")


def tokenize(line):
    """The client's cell rules: ',' separates, '"' toggles a stretch, '`' is a literal '"'."""
    cells, cell, quoted = [], "", False
    for i, c in enumerate(line):
        last = i == len(line) - 1
        ch = '"' if c == "`" else c
        if quoted:
            if c == '"':
                quoted = False
                if last:
                    cells.append(cell)
                    cell = ""
            else:
                cell += ch
        elif c == '"':
            quoted = True
        elif c == ",":
            cells.append(cell)
            cell = ""
            if last:
                cells.append("")
        else:
            cell += ch
            if last:
                cells.append(cell)
                cell = ""
    return cells


def read_table(path):
    with open(path, encoding="utf-8") as source:
        lines = [line.rstrip("\r\n") for line in source if line.strip()]
    if not lines:
        sys.exit(f"{path}: empty")
    header = lines[0]
    names = header.split(",")
    if "DefID" not in names:
        sys.exit(f"{path}: no DefID column")
    column = names.index("DefID")
    rows = []
    for number, line in enumerate(lines[1:], 2):
        cells = tokenize(line)
        if len(cells) < len(names):
            sys.exit(f"{path}:{number}: {len(cells)} cells for {len(names)} columns")
        rows.append((cells[column], line))
    return header, rows


def write_database(path, tables, scrambled, id_key, prefix):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE DBSettings (defId TEXT, template TEXT, data TEXT)")
    db.execute("INSERT INTO DBSettings VALUES ('encrypted', '', ?)", ("true" if scrambled else "false",))
    db.execute("INSERT INTO DBSettings VALUES ('useNewDb', '', 'true')")
    for table, (header, rows) in sorted(tables.items()):
        db.execute(f'CREATE TABLE "{table}" (defId TEXT, template TEXT, data TEXT)')
        for def_id, data in [(HEADER_ID, header)] + rows:
            stored_id = scramble(def_id, id_key) if scrambled else def_id
            stored_data = scramble(data, prefix + def_id) if scrambled else data
            db.execute(f'INSERT INTO "{table}" VALUES (?, ?, ?)', (stored_id, "", stored_data))
        db.execute(f'CREATE INDEX "{table}_defId" ON "{table}" (defId)')
    db.commit()
    db.close()


def publish(folder, stem, built):
    digest = hashlib.md5(open(built, "rb").read()).hexdigest()
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith(stem + ".") or name == stem + "_hash.txt":
            os.remove(os.path.join(folder, name))
    shutil.copyfile(built, os.path.join(folder, stem + ".db"))
    shutil.copyfile(built, os.path.join(folder, f"{stem}.{digest}.db"))
    with open(os.path.join(folder, stem + "_hash.txt"), "w") as out:
        out.write(digest)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("--id-key", default=DEFAULT_ID_KEY)
    parser.add_argument("--data-key-prefix", default=DEFAULT_DATA_KEY_PREFIX)
    parser.add_argument("--build", default="Dev")
    args = parser.parse_args()
    stems = sorted(d for d in os.listdir(args.source) if os.path.isdir(os.path.join(args.source, d)))
    with tempfile.TemporaryDirectory() as work:
        for stem in stems:
            folder = os.path.join(args.source, stem)
            tables = {name[:-4]: read_table(os.path.join(folder, name))
                      for name in sorted(os.listdir(folder)) if name.endswith(".csv")}
            for kind, scrambled in (("plain", False), ("scrambled", True)):
                built = os.path.join(work, f"{kind}-{stem}.db")
                write_database(built, tables, scrambled, args.id_key, args.data_key_prefix)
                publish(os.path.join(args.out, kind, args.build, "charts"), stem, built)


if __name__ == "__main__":
    main()
