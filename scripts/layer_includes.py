#!/usr/bin/env python3
"""Counts the #include "..." lines of src/ between the layers of docs/architecture.md.

Prints, per pair of layers, how many includes go down and how many go up, then the upward
includes of .cpp files (the ones the layering test lists) in total and per layer.
  --files   also list every upward include of a .cpp file
  --folders count between folders instead of layers (for designing the table)
  --rows    print the rows of the document's list of upward includes of source files: every
            upward include of a .cpp file that is not a leaf header, with the reason the list
            gives it today (new ones get "pending")
  --update  rewrite the document's list of upward includes (reasons kept, new rows "pending",
            gone rows dropped) and its counts under "Includes between the layers"
Run from the root of the tree."""
import argparse
import collections
import os
import re

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r'\|\s*(\d+)\s*\|\s*`([^`]+)`')


def read_table(doc):
    rows, in_section = [], False
    for line in open(doc, encoding='utf-8'):
        if line.startswith('## '):
            in_section = line.strip() == '## Layers'
        m = ROW.match(line) if in_section else None
        if m:
            rows.append((m.group(2), int(m.group(1))))
    return rows


LISTED = re.compile(r'\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|\s*(.*?)\s*\|\s*$')


def read_listed(doc):
    listed, in_section = {}, False
    for line in open(doc, encoding='utf-8'):
        if line.startswith('## '):
            in_section = line.strip() == '## Upward includes of source files'
        m = LISTED.match(line) if in_section else None
        if m:
            listed[(m.group(1), m.group(2))] = m.group(3)
    return listed


def is_leaf(path, cache={}):
    """A header whose quoted includes are all of the engine."""
    if path not in cache:
        leaf = path.endswith(('.h', '.inc')) and os.path.exists(os.path.join('src', path))
        if leaf:
            for line in open(os.path.join('src', path), encoding='utf-8', errors='replace'):
                m = INCLUDE.match(line)
                if m and not m.group(1).startswith('engine/'):
                    leaf = False
        cache[path] = leaf
    return cache[path]


def layer_of(rows, path):
    best = None
    for folder, rank in rows:
        if path.startswith(folder + '/') and (best is None or len(folder) > len(best[0])):
            best = (folder, rank)
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--files', action='store_true')
    ap.add_argument('--folders', action='store_true')
    ap.add_argument('--rows', action='store_true')
    ap.add_argument('--update', action='store_true')
    ap.add_argument('--table', default='docs/architecture.md', help='the document with the layer table')
    args = ap.parse_args()
    rows = read_table(args.table)
    rank = dict(rows)
    pairs = collections.Counter()
    upward = collections.Counter()
    listing = []
    rows_out = []
    listed = read_listed(args.table)
    for root, _, names in os.walk('src'):
        for name in sorted(names):
            if not name.endswith(('.h', '.inc', '.cpp')):
                continue
            rel = os.path.relpath(os.path.join(root, name), 'src').replace(os.sep, '/')
            own = layer_of(rows, rel)
            if own is None:
                continue
            for number, line in enumerate(open(os.path.join('src', rel), encoding='utf-8', errors='replace'), 1):
                m = INCLUDE.match(line)
                target = layer_of(rows, m.group(1)) if m else None
                if target is None or target == own:
                    continue
                a, b = (os.path.dirname(rel), os.path.dirname(m.group(1))) if args.folders else (own[0], target[0])
                if a == b:
                    continue
                pairs[(a, b)] += 1
                if name.endswith('.cpp') and target[1] > own[1] and target[0] != 'engine':
                    upward[own[0]] += 1
                    listing.append(f'{rel}:{number}: {m.group(1)}')
                    if not is_leaf(m.group(1)):
                        reason = listed.get((rel, m.group(1)), 'pending')
                        rows_out.append(f'| `{rel}` | `{m.group(1)}` | {reason} |')

    def order(folder):
        found = layer_of(rows, folder + '/x')
        return (found[1] if found else 99, folder)

    if args.rows:
        print('\n'.join(sorted(set(rows_out))))
        return
    table = ['| lower | higher | down (higher includes lower) | up (lower includes higher) |', '|---|---|---|---|']
    done = set()
    for (a, b) in sorted(pairs, key=lambda p: (order(p[0]), order(p[1]))):
        lo, hi = sorted((a, b), key=order)
        if (lo, hi) in done:
            continue
        done.add((lo, hi))
        table.append(f'| `{lo}` | `{hi}` | {pairs[(hi, lo)]} | {pairs[(lo, hi)]} |')
    counts = [f'upward includes in .cpp files: {sum(upward.values())}']
    for folder, count in sorted(upward.items(), key=lambda kv: (rank.get(kv[0], 99), kv[0])):
        counts.append(f'  {folder}: {count}')
    if args.update:
        update(args.table, sorted(set(rows_out)), counts, table)
        return
    print('\n'.join(table))
    print()
    print('\n'.join(counts))
    if args.files:
        print()
        print('\n'.join(sorted(listing)))


def update(doc_path, rows_out, counts, table):
    doc = open(doc_path, encoding='utf-8').read()
    head = '| file | includes | reason |\n|---|---|---|\n'
    start = doc.index(head, doc.index('## Upward includes of source files')) + len(head)
    end = doc.index('\n\n', start)
    doc = doc[:start] + '\n'.join(rows_out) + doc[end:]
    section = doc.index('## Includes between the layers')
    start = doc.index('```\n', section)
    end = doc.index('\n## ', start)
    doc = doc[:start] + '```\n' + '\n'.join(counts) + '\n```\n\n' + '\n'.join(table) + '\n' + doc[end:]
    open(doc_path, 'w', encoding='utf-8').write(doc)
    pending = [r for r in rows_out if r.endswith('| pending |')]
    print(f'{counts[0]}; rows {len(rows_out)}, pending {len(pending)}')
    for r in pending:
        print(r)


if __name__ == '__main__':
    main()
