"""Every drawing function of the header is a Canvas method or a font or
module function, and each one reaches the library."""
import re

import pytest

import veltrane
from veltrane import _library

# Header functions the package has no use for: the constructor writes the
# header itself, and Python strings know their length.
UNBOUND = {"veltrane_bitmap_write_header", "u_strlen32"}

# One call per method, on a 40 x 30 canvas: each must change it.
CALLS = {
    "clear": ((0x10203080,), {}),
    "set_pixel": ((3, 4, (255, 0, 0)), {}),
    "copy": ((None, 0, 0, 10, 10, 5, 5), {}),
    "draw_line": ((0, 0, 39, 29, 0x000000FF), {}),
    "draw_aa_line": ((0, 3, 39, 20, 0x000000FF), {}),
    "draw_thick_line": ((0, 3, 39, 20, 3.5, 0x000000FF), {}),
    "draw_thick_aa_line": ((0, 3, 39, 20, 2, 0x000000FF), {}),
    "draw_circle": ((20, 15, 9, 0x000000FF), {}),
    "draw_ellipse": ((2, 2, 30, 20, 0x000000FF), {}),
    "fill_circle": ((20, 15, 9, (0, 0, 255)), {}),
    "fill_ellipse": ((20, 15, 30, 20, 0x00FF0080), {}),
    "draw_rectangle": ((1, 1, 38, 28, 0x000000FF), {}),
    "draw_thick_rectangle": ((1, 1, 38, 28, 4, 0x000000FF), {}),
    "fill_rectangle": ((-5, -5, 10, 10, 0x000000FF), {}),
    "draw_arc": ((20, 15, 9, 1, 0, 0, 1, 0x000000FF), {}),
    "draw_thick_arc": ((20, 15, 9, 3, 1, 0, -1, 0, 0x000000FF), {}),
    "fill_ring": ((20, 15, 5, 9, 0x00FF0080), {}),
    "fill_ring_sector": ((20, 15, 5, 9, 0, -1, 1, 1, 0x00FF00FF), {}),
    "draw_rounded_rectangle": ((1, 1, 38, 28, 6, 2, 0x000000FF), {}),
    "fill_rounded_rectangle": ((1, 1, 38, 28, 6, 0x0000FF80), {}),
    "blend": ((None, 0, 0, 10, 10, 5, 5, 128), {}),
    "draw_polyline": (([(0, 0), (39, 29), (0, 29)], 0x000000FF), {}),
    "draw_aa_polyline": (([(0, 3), (39, 20)], 0x000000FF), {}),
    "draw_thick_polyline": ((((2, 2), (30, 25), (5, 28)), 3.5, 0x000000FF), {}),
    "draw_thick_aa_polyline": (([(2, 2), (30, 25), (5, 28)], 2, 0x000000FF), {}),
    "fill_polygon": ((), dict(points=[(20, 0), (30, 29), (0, 9), (39, 9), (10, 29)],
                              fill_rule=veltrane.FILL_NON_ZERO, colour=0x00FF0080)),
    "fill_triangle": ((0, 0, 39, 0, 0, 29, (200, 0, 0)), {}),
    "draw_char": (("ubuntu_mono_16pt", "A", 2, 2, 0x000000FF), {}),
    "draw_string": ((veltrane.fonts["ubuntu_mono_e_16pt"], "Ωx", 2, 2, 0x000000FF), {}),
    "draw_string_aligned": ((), dict(font="veltrane_default", text="€", x1=0, y1=0, x2=39, y2=29,
                                     halign=1, valign=1, colour=0x000000FF)),
    "draw_string_baseline": (("veltrane_default", "gÅ", 2, 20, 0x000000FF), {}),
    "draw_utf8": (("ubuntu_mono_e_12pt", "Жx", 2, 2, 0x000000FF), {}),
    "draw_utf8_aligned": (("ubuntu_mono_e_12pt", b"\xc3\xa9", 0, 0, 39, 29, 2, 2, 0x000000FF), {}),
    "draw_utf8_baseline": (("veltrane_default", "ab", 2, 20, 0x000000FF), {}),
}


def test_every_method_reaches_the_library():
    assert set(CALLS) == {name for name, _, _ in veltrane.METHODS} - {"get_pixel"}
    for name, (args, kwargs) in CALLS.items():
        canvas = veltrane.Canvas(40, 30)
        if name in ("copy", "blend"):  # from another canvas into this one
            source = veltrane.Canvas(8, 8)
            source.fill_rectangle(0, 0, 4, 4, 0xFF0000FF)
            args = (source,) + args[1:]
            source_before = source.bmp()
        before = canvas.bmp()
        assert getattr(canvas, name)(*args, **kwargs) is None
        assert canvas.bmp() != before, name
        if name in ("copy", "blend"):
            assert source.bmp() == source_before
        if name == "copy":
            assert (canvas.get_pixel(14, 14), canvas.get_pixel(15, 15)) == (0xFF0000FF, 0xFFFFFFFF)
    canvas = veltrane.Canvas(4, 4)
    canvas.set_pixel(1, 2, (1, 2, 3))
    assert (canvas.get_pixel(1, 2), canvas.get_pixel(-1, 0)) == (0x010203FF, 0xFFFFFFFF)


def test_alpha_mask_reads_only_what_it_is_given():
    canvas, glyph = veltrane.Canvas(20, 10), veltrane.Canvas(20, 10)
    mask = bytes([0, 128, 255, 7, 9, 255, 128, 0])  # 3 x 2 in rows of 4
    canvas.draw_alpha_mask(2, 3, mask, 3, 2, (200, 0, 0), stride=4)
    assert canvas.get_pixel(4, 3) == canvas.get_pixel(3, 4) == 0xC80000FF
    assert canvas.get_pixel(2, 3) == 0xFFFFFFFF != canvas.get_pixel(3, 3)
    glyph.draw_alpha_mask(2, 3, memoryview(bytearray(mask)), 3, 2, 0xC80000FF, stride=4)
    assert glyph.bmp() == canvas.bmp()
    with pytest.raises(ValueError, match="needs 12 bytes, got 8"):
        canvas.draw_alpha_mask(0, 0, mask, 4, 3, 0x000000FF)
    with pytest.raises(ValueError, match="stride >= width"):
        canvas.draw_alpha_mask(0, 0, mask, 4, 2, 0x000000FF, stride=2)


def test_text_goes_over_as_the_fonts_kind_needs():
    # A fixed-cell font takes one byte per cell: str by character value,
    # or bytes; the string is its cells drawn one by one.
    mono = veltrane.fonts["ubuntu_mono_12pt"]
    as_str, as_bytes, by_char = (veltrane.Canvas(60, 20) for _ in range(3))
    as_str.draw_string(mono, "Hé!", 1, 1, 0x000000FF)
    as_bytes.draw_string(mono, b"H\xe9!", 1, 1, 0x000000FF)
    for i, ch in enumerate("Hé!"):
        by_char.draw_char(mono, ord(ch), 1 + i * mono.cell[0], 1, 0x000000FF)
    assert as_str.bmp() == as_bytes.bmp() == by_char.bmp() != veltrane.Canvas(60, 20).bmp()
    # A Unicode font takes code points, and no fixed-cell font can draw them.
    e = veltrane.fonts["ubuntu_mono_e_12pt"]
    word, same = veltrane.Canvas(90, 20), veltrane.Canvas(90, 20)
    word.draw_string(e, "Привет", 1, 1, 0x000000FF)
    same.draw_string(e.name, "Привет", 1, 1, (0, 0, 0))
    assert word.bmp() == same.bmp() != veltrane.Canvas(90, 20).bmp()
    with pytest.raises(ValueError, match="not a byte"):
        word.draw_string(mono, "Привет", 1, 1, 0x000000FF)


def test_fonts_and_module_functions():
    assert len(veltrane.fonts) == 10
    assert all(f.cell[1] > 0 for f in veltrane.fonts.values() if f.kind == "fixed")
    default = veltrane.font("veltrane_default")
    assert default.kind == "unicode" and default.count == 529
    assert default.string_width("ab") > 0 and default.string_height("ab") > 0
    assert default.utf8_width("Grüße") == default.string_width("Grüße") == default.utf8_width("Grüße".encode())
    assert default.utf8_height("Å") == default.string_height("Å")
    ascent, descent, line_height = default.metrics
    assert line_height == ascent + descent + 1 > 1
    assert default.has_glyph("€") and not default.has_glyph("\U0001F600")
    mono = veltrane.fonts["ubuntu_mono_12pt"]
    assert mono.has_glyph("~") and not mono.has_glyph("\x7f")
    assert mono.string_width("abc") == mono.string_width(b"abc") == 3 * mono.cell[0]
    with pytest.raises(TypeError, match="metrics.*fixed-cell font"):
        mono.metrics
    assert veltrane.color_blend(0xFF000080, 0x0000FFFF) == veltrane.color_blend((255, 0, 0, 128), (0, 0, 255))
    assert veltrane.color_blend(0x12345600, 0xABCDEFFF) == 0xABCDEFFF


def test_utf8_and_code_points_draw_the_same():
    for code_points, utf8, args in (("draw_string", "draw_utf8", (3, 4)),
                                    ("draw_string_baseline", "draw_utf8_baseline", (3, 20)),
                                    ("draw_string_aligned", "draw_utf8_aligned", (0, 0, 59, 29, 1, 1))):
        a, b, c = (veltrane.Canvas(60, 30) for _ in range(3))
        getattr(a, code_points)("veltrane_default", "Grüße €", *args, 0x000000FF)
        getattr(b, utf8)("veltrane_default", "Grüße €", *args, 0x000000FF)
        getattr(c, utf8)("veltrane_default", "Grüße €".encode(), *args, 0x000000FF)
        assert a.bmp() == b.bmp() == c.bmp() != veltrane.Canvas(60, 30).bmp()
    with pytest.raises(TypeError, match="draw_utf8\\(\\): ubuntu_mono_16pt is a fixed font; draw_utf8 takes a Unicode font"):
        a.draw_utf8("ubuntu_mono_16pt", "x", 0, 0, 0)


def test_every_header_function_is_bound(root):
    header = (root / "include" / "veltrane" / "graphics.h").read_text()
    functions = set(re.findall(r"\b((?:veltrane|enhanced|u)_\w+)\s*\(", header)) - {"veltrane_enhanced_font_character_is_208_bytes"}
    missing = functions - _library.declared - UNBOUND
    assert not missing, f"bind these in python/veltrane (one line in canvas.METHODS each): {sorted(missing)}"
