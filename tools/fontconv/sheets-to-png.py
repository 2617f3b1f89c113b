#!/usr/bin/env python3
"""Copies each font sheet BMP of a folder to a PNG of the same pixels.

    sheets-to-png.py BMP_DIR PNG_DIR
"""
import pathlib
import sys

from PIL import Image


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    target.mkdir(parents=True, exist_ok=True)
    sheets = sorted(source.glob("*.bmp"))
    if not sheets:
        print(f"no font sheets in {source}", file=sys.stderr)
        return 1
    for bmp in sheets:
        png = target / (bmp.stem + ".png")
        with Image.open(bmp) as image:
            image.convert("RGB").save(png, optimize=True)
        print(png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
