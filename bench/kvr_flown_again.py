#!/usr/bin/env python3
"""A bigger KVR database from a smaller one: its lines copied COPIES times, one after the
other, renumbered (line numbers and record numbers), as the same survey flown again and again.
The benchmarks' scripts make the 10^7-record database from bench_kvr's 10^6 one so.
Usage: bench/kvr_flown_again.py IN OUT COPIES"""
import struct
import sys

if len(sys.argv) != 4:
    sys.exit(__doc__)
data = open(sys.argv[1], "rb").read()
lines, at = [], 0
while at < len(data):  # each line: its header, its LAG record and its data records
    next_header, own = struct.unpack_from("<2i", data, at + 16)
    end = len(data) if next_header == own else (next_header - 1) * 64
    lines.append(data[at:end])
    at = end
copies = int(sys.argv[3])
with open(sys.argv[2], "wb") as out:
    index, previous, total = 1, 1, len(lines) * copies
    for k in range(total):
        line = lines[k % len(lines)]
        n = len(line) // 64
        header = bytearray(line[:64])
        header[0:8] = b"%8d" % (1000 + k)
        struct.pack_into("<5i", header, 8, index + 1, index + n - 1,
                         index if k + 1 == total else index + n, index, previous)
        out.write(header)
        out.write(line[64:])
        previous, index = index, index + n
