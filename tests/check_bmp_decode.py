"""Decodes a BMP written by the library with Pillow and checks every pixel
against the library's own reading of it."""
import os
import subprocess
import sys

from PIL import Image


def main():
    # The dump tool's command, after the work directory, may start with an
    # emulator that runs it.
    work_dir, dump_command = sys.argv[1], sys.argv[2:]
    os.makedirs(work_dir, exist_ok=True)
    bmp_path = os.path.join(work_dir, "picture.bmp")
    txt_path = os.path.join(work_dir, "picture.txt")
    subprocess.run(dump_command + [bmp_path, txt_path], check=True)

    with open(txt_path) as f:
        width, height = map(int, f.readline().split())
        expected = {}
        for line in f:
            x, y, rgb = line.split()
            expected[(int(x), int(y))] = int(rgb, 16)

    image = Image.open(bmp_path)
    if image.format != "BMP" or image.size != (width, height):
        sys.exit(f"decoded {image.format} {image.size}, expected BMP {(width, height)}")
    image = image.convert("RGB")
    wrong = 0
    for (x, y), rgb in expected.items():
        r, g, b = image.getpixel((x, y))
        if (r << 16 | g << 8 | b) != rgb:
            wrong += 1
            if wrong <= 5:
                print(f"pixel ({x}, {y}): decoded {r:02X}{g:02X}{b:02X}, library {rgb:06X}")
    if wrong:
        sys.exit(f"{wrong} of {len(expected)} pixels differ")
    print(f"all {len(expected)} pixels agree")


if __name__ == "__main__":
    main()
