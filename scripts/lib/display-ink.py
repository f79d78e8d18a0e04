#!/usr/bin/python3
"""Where the text in a band of rows of a screenshot puts its pixels.

Usage: display-ink.py IMAGE TOP BOTTOM

IMAGE is anything ImageMagick reads; TOP and BOTTOM bound the rows looked at (BOTTOM excluded).
The band's background is its most common colour; every pixel of another colour is ink. Prints the
leftmost and rightmost ink columns and the image's width, space-separated; ends with status 1 when
the band holds no ink.
"""

import collections
import subprocess
import sys


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # Header: P6, width, height, largest value, each after white space.
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    at += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at:]


def main():
    path, top, bottom = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, pixels = read_ppm(path)
    rows = range(max(top, 0), min(bottom, height))

    def pixel(x, y):
        at = 3 * (y * width + x)
        return pixels[at:at + 3]

    background = collections.Counter(pixel(x, y) for y in rows for x in range(width))
    face = background.most_common(1)[0][0]
    columns = [x for x in range(width) if any(pixel(x, y) != face for y in rows)]
    if not columns:
        return 1
    print(columns[0], columns[-1], width)
    return 0


if __name__ == "__main__":
    sys.exit(main())
