#!/usr/bin/env python3
"""Prints the song text forms of SongTest: Base64 of the UTF-8 length (4 bytes, little-endian)
and one gzip member. "deflate" is made with zlib's gzip wrapper at the default level (what the
client writes: mtime 0, OS byte 3), checked here with gunzip; "gzip module" with Python's gzip
module at level 9 (another valid member the reader must accept)."""
import base64
import gzip
import io
import struct
import subprocess
import zlib


def deflate(text: bytes) -> bytes:
    c = zlib.compressobj(zlib.Z_DEFAULT_COMPRESSION, zlib.DEFLATED, 31)
    member = c.compress(text) + c.flush()
    assert subprocess.run(["gunzip", "-c"], input=member, capture_output=True, check=True).stdout == text
    return struct.pack("<i", len(text)) + member


def gzip_module(text: bytes) -> bytes:
    stream = io.BytesIO()
    with gzip.GzipFile(fileobj=stream, mode="wb", mtime=0, compresslevel=9) as f:
        f.write(text)
    return struct.pack("<i", len(text)) + stream.getvalue()


def show(name: str, block: bytes) -> None:
    print(name, base64.b64encode(block).decode())


show("deflate, twenty chars of text", deflate(b"twenty chars of text"))
show("deflate, 1,,96,2,8,0,P,0,P", deflate(b"1,,96,2,8,0,P,0,P"))
show("gzip module, the two-track example",
     gzip_module(b"1,111/222/333,120,2,8,2,444,60,1,0,4,64,1,4,2,0,555"))
show("gzip module, three tokens", gzip_module(b"1,2,3"))
