#!/usr/bin/env python3
"""Converts a BMP file to PNG with Pillow, a decoder independent of ours.

Usage: bmp_to_png.py IN.bmp OUT.png
The PNG is written beside OUT.png first and renamed into place, so a
failed conversion never leaves a truncated picture in the docs.
"""
import os
import sys

from PIL import Image


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    with Image.open(source) as image:
        if image.format != "BMP":
            print(f"{source}: not a BMP file", file=sys.stderr)
            return 1
        partial = target + ".partial"
        image.convert("RGB").save(partial, format="PNG", optimize=True)
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
