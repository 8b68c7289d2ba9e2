#!/usr/bin/env python3
"""Writes the compact look fixtures of tests/model/ActorLookTextTest.cpp with an independent
writer: little-endian ints, 7-bit length-prefixed UTF-8 texts, the buffer zero-padded to 256
bytes (doubling), standard Base64; and the compressed pet info of a fantasy avatar (big-endian
length, gzip). Prints one "name text" line per fixture."""
import base64
import gzip
import struct


class Look:
    def __init__(self):
        self.out = bytearray()

    def int(self, v):
        self.out += struct.pack("<i", v)

    def byte(self, v):
        self.out += struct.pack("<B", v)

    def text(self, s):
        data = s.encode("utf-8")
        n = len(data)
        while n >= 0x80:
            self.byte((n & 0x7F) | 0x80)
            n >>= 7
        self.byte(n)
        self.out += data

    def done(self):
        size = 256
        while size < len(self.out):
            size *= 2
        return base64.b64encode(bytes(self.out) + bytes(size - len(self.out))).decode("ascii")


def minimal_avatar():
    w = Look()
    w.text("Al")
    for v in (7, 1, 2, 3, 4, 5, 6):
        w.int(v)
    w.byte(0)       # eyelashes
    w.int(0)        # extra options
    w.byte(0)       # accessories
    w.int(0)        # upgrades
    w.int(0)        # attributes
    w.int(-1)       # gummy
    w.int(-1)       # sweet heart
    w.text("")      # selected upgrade
    return w.done()


def full_avatar():
    w = Look()
    w.text("Zoë")
    for v in (7, 11, 12, 13, 14):
        w.int(v)
    w.byte(0x7C)
    w.int(15)       # second eye
    w.int(16)       # eye shape
    w.int(17)       # pattern
    w.byte(1)
    w.int(9)        # extra options
    w.byte(2)
    # accessory 500: colours, upgrades [81067], custom data {0: "hi", 2: "yo"}, gummy 3, no sweet, selected "81067"
    for v in (500, 21, 22, 23, 24):
        w.int(v)
    w.int(1); w.int(81067)
    w.int(2); w.int(0); w.text("hi"); w.int(2); w.text("yo")
    w.int(3); w.int(-1); w.text("81067")
    # accessory 501: no upgrades, no custom data, no flavours
    for v in (501, 31, 32, 33, 34):
        w.int(v)
    w.int(0); w.int(0); w.int(-1); w.int(-1); w.text("")
    w.int(2); w.int(93935); w.int(80668)     # own upgrades, in insertion order
    w.int(1); w.int(85706); w.int(85705)     # attributes
    w.int(4); w.int(5)                       # gummy, sweet heart
    w.text("80668")
    return w.done()


def pet_without_pattern():
    w = Look()
    w.text("Rex")
    for v in (20, 41, 42, 43, 44, 45, -1):
        w.int(v)
    w.byte(0)
    for v in (51, 52, 53, 54, 55):
        w.int(v)
    w.byte(1)
    for v in (600, 61, 62, 63, 64):
        w.int(v)
    w.int(0); w.int(-1); w.int(2)            # upgrades, gummy, sweet heart
    w.byte(1)                                # gold token
    w.int(0)                                 # upgrades
    w.int(6)                                 # extra options
    w.int(0)                                 # attributes
    w.int(-1); w.int(-1)
    return w.done()


def compact_string(text, length=None):
    """Base64 of the big-endian UTF-8 length (or the given one) and one gzip stream of the text."""
    data = text.encode("utf-8")
    head = struct.pack(">i", len(data) if length is None else length)
    return head + gzip.compress(data, mtime=0)


def fantasy_pet_compressed():
    return base64.b64encode(compact_string('{"defId":91384,"name":"Ember"}')).decode("ascii")


def fantasy_pet_truncated():
    block = compact_string('{"defId":91384,"name":"Ember"}')
    return base64.b64encode(block[: len(block) // 2]).decode("ascii")


def fantasy_pet_over_cap():
    return base64.b64encode(compact_string('{"defId":91384}', length=0x7FFFFFFF)).decode("ascii")


if __name__ == "__main__":
    print("minimal_avatar", minimal_avatar())
    print("full_avatar", full_avatar())
    print("pet_without_pattern", pet_without_pattern())
    print("fantasy_pet_compressed", fantasy_pet_compressed())
    print("fantasy_pet_truncated", fantasy_pet_truncated())
    print("fantasy_pet_over_cap", fantasy_pet_over_cap())
