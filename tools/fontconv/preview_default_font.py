#!/usr/bin/python3
"""Renders the default font's pixel-art source to a PNG proof sheet.

Usage: preview_default_font.py OUT.png [--scale N] [--from HEX] [--to HEX]
                               [--text STRING]... [--source default-font.txt]

Each glyph is drawn at N times its size (4 by default) in a cell with its
code point, the baseline marked in red and the glyph box tinted, so that
the placing blank rows and columns show. Below the grid the sample strings
(and a default pangram set) are set at 1:1 and at N:1 with the pen rules of
the enhanced text functions: advance width + 1, common baseline. Needs
Pillow (Debian: python3-pil).
"""

import argparse
import os
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_default_font as src  # noqa: E402

SAMPLES = [
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (a+b)*c=[d]/{e}",
    "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.",
    "Łódź, Čeština, Œuvre, façade, Ångström, ŞİŢ, ĳssel, Ŷŵ, naïve",
    "Съешь же ещё этих мягких французских булок, да выпей чаю.",
    "ЩИ ЖУК ЮЛА ЭХО ФЪЫЬ Ђ Љ Њ Ћ Џ Є Ґ Ѣ Ѳ Ѵ Ѫ",
    "Ḁḁ Ḃḃ Ḉḉ Ḕḕ Ḗḗ Ḝḝ Ḫḫ Ỉỉ ₧ € ← ↑ → ↓ ¿¡ ©®",
]


def draw_glyph(img, g, x, y, scale, ink=(0, 0, 0)):
    for cy, row in enumerate(g.rows):
        for cx, c in enumerate(row):
            if c == 'X':
                img.paste(ink, (x + cx * scale, y + cy * scale,
                                x + (cx + 1) * scale, y + (cy + 1) * scale))


def set_line(img, glyphs, text, x, y, scale):
    """Sets a string the way the library does; returns the line's height."""
    line = [glyphs.get(ord(c), glyphs[0]) for c in text]
    a = max(g.ascent for g in line)
    d = max(g.descent for g in line)
    pen = x
    for g in line:
        draw_glyph(img, g, pen, y + (a - g.ascent) * scale, scale)
        pen += (g.width + 1) * scale
    return (a + d) * scale


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('out')
    ap.add_argument('--scale', type=int, default=4)
    ap.add_argument('--from', dest='lo', default='0')
    ap.add_argument('--to', dest='hi', default='10FFFF')
    ap.add_argument('--text', action='append')
    ap.add_argument('--columns', type=int, default=16)
    ap.add_argument('--source', default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), 'default-font.txt'))
    args = ap.parse_args()

    errors = []
    with open(args.source, encoding='utf-8') as f:
        glyphs = src.parse(f.read(), errors)
    if errors:
        print('\n'.join(errors))
        return 1
    by_cp = {g.cp: g for g in glyphs}
    shown = [g for g in glyphs if int(args.lo, 16) <= g.cp <= int(args.hi, 16)]

    s = args.scale
    cell_w = 11 * s
    top, bottom = 9, 3  # rows above and below the baseline in every cell
    label_h = 12
    cell_h = label_h + (top + bottom + 1) * s
    cols = args.columns
    grid_rows = (len(shown) + cols - 1) // cols
    texts = args.text if args.text else SAMPLES
    text_h = sum((12 + 1) * (s + 1) + 8 for _ in texts)
    def advance(t):
        return sum(by_cp.get(ord(c), by_cp[0]).width + 1 for c in t)
    width = max(cols * cell_w, max(advance(t) for t in texts) * s) + 8
    img = Image.new('RGB', (width, grid_rows * cell_h + text_h + 16), (255, 255, 255))
    dr = ImageDraw.Draw(img)

    for i, g in enumerate(shown):
        x0 = (i % cols) * cell_w + 4
        y0 = (i // cols) * cell_h
        dr.text((x0, y0), '%04X' % g.cp, fill=(90, 90, 160))
        base = y0 + label_h + top * s
        gx, gy = x0 + s, base - g.ascent * s
        dr.rectangle([gx, gy, gx + g.width * s - 1, gy + g.height * s - 1],
                     fill=(225, 240, 255))
        dr.line([x0, base, x0 + cell_w - 2 * s, base], fill=(255, 120, 120))
        draw_glyph(img, g, gx, gy, s)

    y = grid_rows * cell_h + 8
    for t in texts:
        h1 = set_line(img, by_cp, t, 4, y, 1)
        y += h1 + 4
        y += set_line(img, by_cp, t, 4, y, s) + 8
    img.save(args.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
