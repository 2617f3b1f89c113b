"""Writes the seed corpus of the fuzz targets: one file per interesting case
of the test suite, in the encoding that fuzz/input_reader.hpp reads."""
import os
import struct
import sys

OPS = {name: i for i, name in enumerate([
    "set_pixel", "get_pixel", "clear", "copy", "copy_other", "line", "aa_line", "thick_line",
    "thick_aa_line", "circle", "fill_circle", "ellipse", "fill_ellipse", "rectangle",
    "thick_rectangle", "fill_rectangle", "font_char_lookup", "draw_char", "draw_string",
    "draw_string_aligned", "enhanced_get_font_character", "u_strlen32", "enhanced_measure",
    "enhanced_draw_char", "enhanced_draw_string", "enhanced_draw_string_aligned", "color_blend",
    "export", "import_rgb888",
    "bitmap_size", "get_string_width", "utf8_measure", "utf8_draw", "utf8_draw_aligned", "baseline_draw",
    "polylines", "polygons",
    "arc", "thick_arc", "fill_ring", "fill_ring_sector", "rounded_rectangle", "fill_rounded_rectangle",
    "alpha_mask", "bitmap_blend"])}
EXTREMES = {"min": 0, "max": 1, "2^30": 2, "-2^30": 3}
SPECIAL_WIDTHS = {"inf": 0, "-inf": 1, "nan": 2, "1e30": 3, "-1e30": 4, "0.8": 5, "0.81": 6, "0": 7}


def coord(v):
    if isinstance(v, str):
        return bytes([2, EXTREMES[v]])
    if -128 <= v <= 127:
        return bytes([1]) + struct.pack("<b", v)
    if -32768 <= v <= 32767:
        return bytes([3]) + struct.pack("<h", v)
    return bytes([0]) + struct.pack("<i", v)


def width(v):
    if isinstance(v, str):
        return bytes([1, SPECIAL_WIDTHS[v]])
    if v * 4 == int(v * 4) and -128 <= v * 4 <= 127:
        return bytes([2]) + struct.pack("<b", int(v * 4))
    return bytes([0]) + struct.pack("<f", v)


def color(v):
    return struct.pack("<I", v)


def text(s):
    return bytes([len(s)]) + s


def code_points(cps):
    return bytes([len(cps)]) + b"".join(struct.pack("<I", c) for c in cps)


def stride(v):
    return bytes([0]) if v == 0 else bytes([1]) + struct.pack("<h", v)


def call(name, *args):
    return bytes([OPS[name]]) + b"".join(args)


def canvas(w, h, ow=4, oh=4):
    return bytes([w, h, ow, oh])


RED_HALF = 0xFF000080
CALL_SEEDS = {
    "ellipse-7x5": canvas(10, 8) + call("ellipse", coord(0), coord(0), coord(6), coord(4), color(RED_HALF)),
    "ellipse-814": canvas(40, 40) + call("ellipse", coord(0), coord(0), coord(813), coord(813), color(0xFF)),
    "aa-line-4097": canvas(40, 4) + call("aa_line", coord(0), coord(0), coord(4097), coord(1), color(0x123456FF)),
    "thick-widths": canvas(20, 20) + b"".join(
        call(k, coord(1), coord(2), coord(15), coord(9), width(w), color(RED_HALF))
        for k in ("thick_line", "thick_aa_line") for w in ("nan", "inf", "-inf", "1e30", "0.8", "0.81", -1.0, 2.5)),
    "thick-far": canvas(16, 16) + call("thick_aa_line", coord("min"), coord("min"), coord("max"), coord("max"),
                                        width(5.0), color(0xFF)),
    "thick-rectangle-2^30": canvas(16, 12) + call("thick_rectangle", coord(0), coord(0), coord(7), coord(5),
                                                   coord("2^30"), color(RED_HALF)),
    "fill-circle-10^6": canvas(16, 16) + call("fill_circle", coord(5), coord(5), coord(1000000), color(0xFF)),
    "fill-ellipse-wide": canvas(30, 30) + call("fill_ellipse", coord(10), coord(10), coord(400), coord(300),
                                                color(RED_HALF)),
    "rectangle-full-range": canvas(8, 8) + call("rectangle", coord("min"), coord("min"), coord("max"),
                                                 coord("max"), color(0xFF)),
    "circle-negative": canvas(20, 20) + call("circle", coord(10), coord(10), coord(-3), color(RED_HALF)),
    "ring-sector-huge": canvas(24, 16) + call("fill_ring_sector", coord("min"), coord(8), coord("max"),
                                              coord("2^30"), coord("max"), coord(1), coord("min"), coord("max"),
                                              color(RED_HALF)),
    "arcs-round-the-turn": canvas(30, 30) + b"".join(
        call("arc", coord(15), coord(15), coord(12), coord(a), coord(b), coord(c), coord(d), color(RED_HALF))
        for a, b, c, d in ((1, 0, 0, 1), (0, 1, -1, 0), (-1, 0, 0, 0), (3, 3, 3, 3))) +
    call("thick_arc", coord(15), coord(15), coord(9), coord(4), coord(-1), coord(0), coord(1), coord(0),
         color(0x30A030C0)),
    "rounded-outline-and-fill": canvas(32, 20) + call("fill_rounded_rectangle", coord(3), coord(3), coord(28),
                                                       coord(16), coord(3), color(RED_HALF)) +
    call("rounded_rectangle", coord(1), coord(1), coord(30), coord(18), coord(5), coord(2), color(RED_HALF)),
    "mask-and-blend": canvas(16, 12) + call("alpha_mask", coord(-2), coord(9), bytes([5, 4, 7, 1]),
                                             color(0x20408080), text(bytes(range(0, 256, 9)))) +
    call("bitmap_blend", coord(0), coord(0), coord(3), coord(-1), coord(10), coord(10), coord(140)),
    "copy-overlap": canvas(12, 6) + call("clear", color(0x336699FF)) +
    call("copy", coord(0), coord(0), coord(1), coord(0), coord(3), coord(6)) +
    call("copy_other", coord("max"), coord("min"), coord(-2), coord(-2), coord("max"), coord("max")),
    "strings-high-bytes": canvas(40, 20) + call("draw_string", bytes([1]), text(b"\x80\xff Hi"), coord(-3),
                                                 coord(-5), color(0xFF)) +
    call("draw_string_aligned", bytes([4]), text(b"Wide text"), coord(100), coord(50), coord(0), coord(10),
         bytes([1]), bytes([2]), color(RED_HALF)),
    "unicode": canvas(40, 20) + call("enhanced_draw_string", bytes([0]), code_points([0x41, 0xA0, 0x180, 0x42]),
                                      coord(2), coord(2), color(0xFF)) +
    call("enhanced_draw_string_aligned", bytes([2]), code_points([0x2190, 0x1E00]), coord("min"), coord("min"),
         coord("max"), coord("max"), bytes([1]), bytes([1]), color(RED_HALF)),
    "export-edges": canvas(13, 5) + call("fill_circle", coord(6), coord(2), coord(4), color(0x2B7BB9FF)) +
    b"".join(call("export", bytes([fmt]), coord(-3), coord(-1), coord(20), coord(9), stride(s))
             for fmt, s in ((1, 41), (2, -40), (3, 63), (6, 0), (8, 5), (8, -3))) +
    call("export", bytes([3]), coord("-2^30"), coord("min"), coord(16), coord("max"), stride(0)),
    "import-edges": canvas(7, 3) + call("import_rgb888", coord(-2), coord(1), coord(12), coord(5), stride(-36)) +
    call("import_rgb888", coord(3), coord("-2^30"), coord(2), coord("max"), stride(0)),
    "utf8-malformed": canvas(40, 20) + call("utf8_draw", bytes([0]), text(b"A\xc3\xa9\xe2\x82\xff\xf0\x9f\x98"),
                                             coord(-2), coord(3), color(0xFF)) +
    call("utf8_draw_aligned", bytes([3]), text(b"\xed\xa0\x80\xf4\x90\x80\x80x"), coord("min"), coord(0),
         coord("max"), coord(19), bytes([1]), bytes([2]), color(RED_HALF)) +
    call("baseline_draw", bytes([2]), text(b"gyp\xc0\x80"), coord(1), coord(15), color(0xFF)) +
    call("utf8_measure", bytes([1]), text(b"\xe2\x82\xac\xac")),
    # kind (0 one-pixel, 1 anti-aliased, 2 thick, 3 thick anti-aliased), point count, points, count rule, colour[, width]
    "polylines-far": canvas(20, 16) +
    call("polylines", bytes([0, 3]), coord("min"), coord(5), coord(10), coord(8), coord("max"), coord("min"),
         bytes([5]), color(RED_HALF)) +
    call("polylines", bytes([1, 2]), coord(-3), coord(-3), coord(30), coord(12), bytes([5]), color(0xFF)) +
    call("polylines", bytes([2, 3]), coord(2), coord(2), coord(15), coord(4), coord(2), coord(2), bytes([5]),
         color(RED_HALF), width("inf")) +
    call("polylines", bytes([3, 3]), coord(-4), coord(9), coord(15), coord(4), coord(30), coord(12), bytes([5]),
         color(0x2B7BB9FF), width(3.5)),
    # kind (2 triangle), point count, points, count rule, colour, fill rule
    "polygons-star": canvas(24, 24) +
    call("polygons", bytes([0, 5]), coord(12), coord(0), coord(19), coord(23), coord(0), coord(8), coord(23),
         coord(8), coord(4), coord(23), bytes([5]), color(RED_HALF), bytes([1])) +
    call("polygons", bytes([2, 3]), coord("min"), coord("min"), coord("max"), coord(0), coord(0), coord("max"),
         bytes([5]), color(0x2B7BB9FF)) +
    call("polygons", bytes([0, 4]), coord(0), coord(0), coord(9), coord(0), coord(9), coord(9), coord(0),
         coord(9), bytes([1]), color(0xFF), bytes([0])),
    "sizes-and-widths": canvas(4, 4) + call("bitmap_size", coord("max"), coord(1)) +
    call("bitmap_size", coord(-3), coord(7)) + call("get_string_width", bytes([2]), text(b"width")),
}

FONT_SEEDS = {
    # fixed-cell, monochrome 6 x 2 cell, two glyphs 'A' 'A' (first match), glyph_size 2
    "fixed-six-wide": bytes([20, 10, 1]) + coord(6) + coord(2) + bytes([1]) + bytes([2 + 3]) + coord(2) +
    b"AA" + bytes([0xFC, 0x0F, 0xAA, 0x55]) + text(b"AxA") + coord(0) + coord(0) + color(0xFF) +
    coord(-3) + coord(-5) + color(RED_HALF),
    # fixed-cell whose glyph_size is far too small for a 100 x 100 cell
    "fixed-short-glyph": bytes([20, 10, 1]) + coord(100) + coord(100) + bytes([0]) + color(8) + bytes([1 + 3]) +
    coord(1) + b"Q" + bytes([0x00]) + text(b"QQ"),
    # enhanced glyph of 255 x 255 pixels in a 200-byte record
    "enhanced-huge-glyph": bytes([30, 30, 0]) + bytes([1]) + bytes([1 + 3]) + coord(0x41) +
    bytes([255, 255, 3]) + color(200) + bytes([0xFF] * 200) + code_points([0x41, 0x42]),
    "enhanced-no-glyphs": bytes([30, 30, 0]) + bytes([1]) + bytes([0]) + code_points([0, 1, 2]),
}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    for target, seeds in (("calls", CALL_SEEDS), ("fonts", FONT_SEEDS)):
        os.makedirs(os.path.join(root, target), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(root, target, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
