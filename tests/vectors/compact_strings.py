#!/usr/bin/env python3
"""Prints the compact strings of StringCompressorTest (Base64 of a 4-byte length and a gzip
stream, made with the standard gzip, struct and base64 modules; mtime 0 keeps them stable)."""
import base64
import gzip
import io
import struct


def compact(text: bytes, length: int, big_endian: bool = True) -> bytes:
    stream = io.BytesIO()
    with gzip.GzipFile(fileobj=stream, mode="wb", mtime=0) as f:
        f.write(text)
    return struct.pack(">i" if big_endian else "<i", length) + stream.getvalue()


def show(name: str, block: bytes) -> None:
    print(name, base64.b64encode(block).decode())


pet = '{"pet":"Fluffy","größe":3}'.encode()
show("pet, big-endian", compact(pet, len(pet)))
show("pet, little-endian", compact(pet, len(pet), False))
show("abc with length 6", compact(b"abc", 6))
show("a, e-acute with length 2", compact("aé".encode(), 2))
show("empty", compact(b"", 0))
show("abc with length -1", compact(b"abc", -1))
show("abc with length 2^31 - 1", compact(b"abc", 0x7FFFFFFF))
hello = compact(b"hello world hello world", 23)
damaged = bytearray(hello)
damaged[14] = 0xFF  # the first deflate block claims the reserved block type
show("invalid deflate block", bytes(damaged))
show("stream cut before 23 bytes", hello[:-12])
