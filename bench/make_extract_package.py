#!/usr/bin/env python3
"""Writes the extraction benchmark's package: the folder "data/" with 500
files of 1 KB to 200 KB (about 20 MB in all), deflated, some in subfolders.

usage: make_extract_package.py <package.zip>
"""
import math
import random
import sys
import zipfile

FILES = 500
TOTAL = 20 * 1024 * 1024
WORDS = [w.encode() for w in "theme dialog button image layer list header canvas progress combo edit text "
         "state static panel script window engine package folder entry".split()]


def content(rng, size):
    # Words and noise: text that deflates to about a third of its size.
    parts, n = [], 0
    while n < size:
        if rng.random() < 0.3:
            chunk = bytes(rng.getrandbits(8) for _ in range(16))
        else:
            chunk = rng.choice(WORDS) + b" "
        parts.append(chunk)
        n += len(chunk)
    return b"".join(parts)[:size]


def main(out):
    rng = random.Random(21)
    # Log-uniform sizes between 1 KB and 200 KB, scaled to the total.
    raw = [math.exp(rng.uniform(math.log(1024), math.log(200 * 1024))) for _ in range(FILES)]
    scale = TOTAL / sum(raw)
    sizes = [max(1024, min(200 * 1024, int(s * scale))) for s in raw]
    folders = ["data/"] + ["data/s%d/" % i for i in range(5)]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for f in folders:
            z.writestr(zipfile.ZipInfo(f), b"")
        for i, size in enumerate(sizes):
            folder = folders[i % len(folders)]
            z.writestr("%sf%03d.bin" % (folder, i), content(rng, size))


if __name__ == "__main__":
    main(sys.argv[1])
