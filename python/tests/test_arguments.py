"""Bad arguments raise clear exceptions and leave the canvas as it was;
the library's own rules for coordinates and widths stay as they are."""
import math

import numpy as np
import pytest

import veltrane

BAD = [
    # method, arguments, exception, words the message must hold
    ("set_pixel", (1.5, 0, 0), TypeError, "x must be an integer, not float"),
    ("set_pixel", ("1", 0, 0), TypeError, "x must be an integer, not str"),
    ("set_pixel", (True, 0, 0), TypeError, "not bool"),
    ("set_pixel", (1 << 31, 0, 0), ValueError, "x = 2147483648 is outside -2147483648..2147483647"),
    ("set_pixel", (0, -(1 << 31) - 1, 0), ValueError, "y = -2147483649 is outside"),
    ("set_pixel", (0, 0), TypeError, "missing a required argument: 'colour'"),
    ("set_pixel", (0, 0, 0, 0), TypeError, "too many positional arguments"),
    ("set_pixel", (0, 0, 1 << 32), ValueError, "colour = 4294967296 is outside 0..4294967295"),
    ("set_pixel", (0, 0, -1), ValueError, "colour = -1 is outside"),
    ("set_pixel", (0, 0, "red"), TypeError, "colour must be 0xRRGGBBAA or an (r, g, b[, a]) tuple, not str"),
    ("set_pixel", (0, 0, (1, 2)), ValueError, "takes (r, g, b) or (r, g, b, a), got 2 values"),
    ("set_pixel", (0, 0, (1, 2, 256)), ValueError, "colour[2] = 256 is outside 0..255"),
    ("set_pixel", (0, 0, (1, 2, 3.0)), TypeError, "colour[2] must be an integer"),
    ("clear", (), TypeError, "clear(): missing a required argument: 'colour'"),
    ("draw_thick_line", (0, 0, 9, 9, "3", 0), TypeError, "line_width must be a number, not str"),
    ("draw_thick_line", (0, 0, 9, 9, 1e39, 0), ValueError, "line_width = 1e+39 is beyond single precision"),
    ("copy", ("canvas", 0, 0, 0, 0, 1, 1), TypeError, "source must be a Canvas, not str"),
    ("draw_string", ("no_such_font", "x", 0, 0, 0), ValueError, "no built-in font is called 'no_such_font'"),
    ("draw_string", (12, "x", 0, 0, 0), TypeError, "font must be a font name or a Font, not int"),
    ("draw_string", ("ubuntu_mono_12pt", "a\0b", 0, 0, 0), ValueError, "contains NUL"),
    ("draw_string", ("ubuntu_mono_12pt", "€", 0, 0, 0), ValueError, "'€' is not a byte"),
    ("draw_string", ("ubuntu_mono_12pt", 5, 0, 0, 0), TypeError, "text must be str or bytes, not int"),
    ("draw_string", ("veltrane_default", b"bytes", 0, 0, 0), TypeError, "text must be str, not bytes"),
    ("draw_string", ("veltrane_default", "a\0", 0, 0, 0), ValueError, "contains NUL"),
    ("draw_char", ("ubuntu_mono_12pt", "ab", 0, 0, 0), ValueError, "c must be one character, got 2"),
    ("draw_char", ("ubuntu_mono_12pt", 256, 0, 0, 0), ValueError, "c = 256 is outside 0..255"),
    ("draw_char", ("ubuntu_mono_12pt", "Ж", 0, 0, 0), ValueError, "is not a byte"),
    ("draw_char", ("veltrane_default", "", 0, 0, 0), ValueError, "must be one character, got 0"),
    ("draw_char", ("veltrane_default", 1 << 32, 0, 0, 0), ValueError, "c = 4294967296 is outside"),
    ("draw_string_aligned", ("veltrane_default", "x", 0, 0, 9, 9, 1, 1.0, 0), TypeError, "valign must be an integer"),
    ("draw_utf8", ("veltrane_default", b"a\0", 0, 0, 0), ValueError, "contains NUL"),
    ("draw_utf8", ("veltrane_default", "\ud800", 0, 0, 0), ValueError, "has no UTF-8 form"),
    ("draw_utf8", ("veltrane_default", 3, 0, 0, 0), TypeError, "utf8 must be str or bytes, not int"),
    ("draw_string_baseline", ("ubuntu_mono_12pt", "x", 0, 0, 0), TypeError, "takes a Unicode font"),
    ("draw_polyline", (5, 0), TypeError, "points must be a sequence of (x, y) pairs, not int"),
    ("draw_polyline", ("0,0", 0), TypeError, "points must be a sequence of (x, y) pairs, not str"),
    ("draw_polyline", ([(0, 0), (1, 2, 3)], 0), TypeError, "points[1] must be an (x, y) pair"),
    ("draw_polyline", ([(0, 1 << 31)], 0), ValueError, "points[0] y = 2147483648 is outside"),
    ("fill_polygon", ([(0, 0)] * 65537, 0, 0), ValueError, "65537 points, more than 65536"),
    ("fill_polygon", ([(0, 0), (5, 0), (0, 5)], 1.0, 0), TypeError, "fill_rule must be an integer"),
]


@pytest.mark.parametrize("method,args,error,words", BAD, ids=[f"{m}-{i}" for i, (m, *_ ) in enumerate(BAD)])
def test_bad_arguments_raise_and_draw_nothing(method, args, error, words):
    canvas = veltrane.Canvas(10, 10)
    before = canvas.bmp()
    with pytest.raises(error) as caught:
        getattr(canvas, method)(*args)
    assert words in str(caught.value)
    assert str(caught.value).startswith(f"{method}(): ")
    assert canvas.bmp() == before


@pytest.mark.parametrize("size,error,words", [
    ((0, 5), ValueError, "at least 1, got 0 x 5"),
    ((5, -1), ValueError, "at least 1"),
    ((5.0, 5), TypeError, "width must be an integer, not float"),
    ((None, 5), TypeError, "width must be an integer, not NoneType"),
    ((1 << 31, 1), ValueError, "is outside"),
    ((50000, 50000), ValueError, "50000 x 50000 needs a BMP file of 7500000054 bytes, more than the format's limit"),
    ((89478485, 1), ValueError, "needs a BMP file of"),  # width * 24 + 31 passes 2^31 - 1 first
])
def test_bad_canvas_sizes_raise(size, error, words):
    with pytest.raises(error, match="^Canvas\\(\\): ") as caught:
        veltrane.Canvas(*size)
    assert words in str(caught.value)


def test_the_librarys_rules_for_coordinates_and_widths_hold():
    canvas = veltrane.Canvas(10, 10)
    before = canvas.bmp()
    canvas.set_pixel(-1, 3, 0)                      # off the canvas: dropped
    canvas.draw_line(-(1 << 31), 0, (1 << 31) - 1, 0, 0x000000FF)   # clipped, not refused
    canvas.draw_thick_aa_line(0, 0, 9, 9, math.nan, 0x000000FF)
    canvas.draw_thick_line(0, 0, 9, 9, -math.inf, 0x000000FF)
    canvas.draw_circle(np.int64(5), np.int32(5), np.uint8(3), np.uint32(0x000000FF))
    canvas.draw_thick_line(0, 9, 9, 9, np.float32(2.5), 0x000000FF)
    canvas.draw_thick_line(0, 9, 9, 9, 3.4028234663852886e38, 0x00000080)  # the largest float
    assert canvas.bmp() != before
    assert canvas.get_pixel(4, 0) == 0x000000FF     # the long line crossed the canvas
