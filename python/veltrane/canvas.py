"""Canvas: a BMP image in memory and the library's drawing functions as
its methods."""
import ctypes
import inspect
import io

from . import _arguments as arg
from ._library import Bitmap, FixedFont, UnicodeFont, declare
from .fonts import FIXED, font as find_font

HEADER_SIZE = 54

_P_BITMAP = ctypes.POINTER(Bitmap)
_init = declare("veltrane_bitmap_init", None, _P_BITMAP, ctypes.POINTER(ctypes.c_uint8),
                ctypes.c_int32, ctypes.c_int32)
_size = declare("veltrane_bitmap_size", ctypes.c_size_t, ctypes.c_int32, ctypes.c_int32)

# Each method is one C function, its parameters in the C order after the
# canvas ("self" marks the canvas where it is not the first). A pair of C
# names is a text function in both font kinds (fixed-cell, Unicode; None
# where a kind has none): the font chooses which one is called, and how the
# text goes over.
# Adding a function is one line here: name, C function(s), parameters.
METHODS = [
    ("clear", "veltrane_bitmap_clear", "colour"),
    ("set_pixel", "veltrane_set_pixel", "x y colour"),
    ("get_pixel", "veltrane_get_pixel", "x y"),
    ("copy", "veltrane_bitmap_copy", "source self source_x source_y destination_x destination_y width height"),
    ("draw_line", "veltrane_draw_line", "x1 y1 x2 y2 colour"),
    ("draw_aa_line", "veltrane_draw_aa_line", "x1 y1 x2 y2 colour"),
    ("draw_thick_line", "veltrane_draw_thick_line", "x1 y1 x2 y2 line_width colour"),
    ("draw_thick_aa_line", "veltrane_draw_thick_aa_line", "x1 y1 x2 y2 line_width colour"),
    ("draw_circle", "veltrane_draw_circle", "cx cy radius colour"),
    ("draw_ellipse", "veltrane_draw_ellipse", "x1 y1 x2 y2 colour"),
    ("fill_circle", "veltrane_fill_circle", "cx cy radius colour"),
    ("fill_ellipse", "veltrane_fill_ellipse", "x1 y1 x2 y2 colour"),
    ("draw_rectangle", "veltrane_draw_rectangle", "x1 y1 x2 y2 colour"),
    ("draw_thick_rectangle", "veltrane_draw_thick_rectangle", "x1 y1 x2 y2 thickness colour"),
    ("fill_rectangle", "veltrane_fill_rectangle", "x1 y1 x2 y2 colour"),
    ("draw_arc", "veltrane_draw_arc", "cx cy radius start_dx start_dy end_dx end_dy colour"),
    ("draw_thick_arc", "veltrane_draw_thick_arc", "cx cy radius thickness start_dx start_dy end_dx end_dy colour"),
    ("fill_ring", "veltrane_fill_ring", "cx cy inner_radius outer_radius colour"),
    ("fill_ring_sector", "veltrane_fill_ring_sector",
     "cx cy inner_radius outer_radius start_dx start_dy end_dx end_dy colour"),
    ("draw_rounded_rectangle", "veltrane_draw_rounded_rectangle", "x1 y1 x2 y2 radius thickness colour"),
    ("fill_rounded_rectangle", "veltrane_fill_rounded_rectangle", "x1 y1 x2 y2 radius colour"),
    ("blend", "veltrane_bitmap_blend",
     "source self source_x source_y destination_x destination_y width height alpha"),
    ("draw_polyline", "veltrane_draw_polyline", "points count colour"),
    ("draw_aa_polyline", "veltrane_draw_aa_polyline", "points count colour"),
    ("draw_thick_polyline", "veltrane_draw_thick_polyline", "points count line_width colour"),
    ("draw_thick_aa_polyline", "veltrane_draw_thick_aa_polyline", "points count line_width colour"),
    ("fill_polygon", "veltrane_fill_polygon", "points count fill_rule colour"),
    ("fill_triangle", "veltrane_fill_triangle", "x1 y1 x2 y2 x3 y3 colour"),
    ("draw_char", ("veltrane_draw_char", "enhanced_draw_char"), "font c x y colour"),
    ("draw_string", ("veltrane_draw_string", "enhanced_draw_string"), "font text x y colour"),
    ("draw_string_aligned", ("veltrane_draw_string_aligned", "enhanced_draw_string_aligned"),
     "font text x1 y1 x2 y2 halign valign colour"),
    ("draw_string_baseline", (None, "enhanced_draw_string_baseline"), "font text x baseline colour"),
    ("draw_utf8", (None, "enhanced_draw_utf8"), "font utf8 x y colour"),
    ("draw_utf8_aligned", (None, "enhanced_draw_utf8_aligned"), "font utf8 x1 y1 x2 y2 halign valign colour"),
    ("draw_utf8_baseline", (None, "enhanced_draw_utf8_baseline"), "font utf8 x baseline colour"),
]

# What each parameter name is: (C type for a fixed-cell font or no font,
# C type for a Unicode font, converter, or None for the font's own pair).
_INT = (ctypes.c_int32, ctypes.c_int32, arg.int32)
_KINDS = {name: _INT for name in (
    "x y x1 y1 x2 y2 x3 y3 cx cy radius thickness halign valign baseline fill_rule "
    "source_x source_y destination_x destination_y width height "
    "start_dx start_dy end_dx end_dy inner_radius outer_radius alpha").split()}
_KINDS.update({
    "line_width": (ctypes.c_float, ctypes.c_float, arg.width32),
    "colour": (ctypes.c_uint32, ctypes.c_uint32, arg.colour),
    "source": (_P_BITMAP, _P_BITMAP, None),
    "self": (_P_BITMAP, _P_BITMAP, None),
    "font": (ctypes.POINTER(FixedFont), ctypes.POINTER(UnicodeFont), None),
    "text": (ctypes.c_char_p, ctypes.POINTER(ctypes.c_uint32), (arg.byte_string, arg.code_points)),
    "c": (ctypes.c_char, ctypes.c_uint32, (arg.one_byte, arg.one_code_point)),
    "utf8": (None, ctypes.c_char_p, (None, arg.utf8)),
    # A sequence of (x, y) pairs; its count is no parameter of its own.
    "points": (ctypes.POINTER(ctypes.c_int32), ctypes.POINTER(ctypes.c_int32), arg.points),
    "count": (ctypes.c_int32, ctypes.c_int32, arg.point_count),
})
_RESULTS = {"veltrane_get_pixel": ctypes.c_uint32}
_draw_alpha_mask = declare("veltrane_draw_alpha_mask", None, _P_BITMAP, ctypes.c_int32, ctypes.c_int32,
                           ctypes.POINTER(ctypes.c_uint8), ctypes.c_int32, ctypes.c_int32, ctypes.c_int32,
                           ctypes.c_uint32)


def _make_method(name, c_names, params):
    c_params = params.split()
    if "self" not in c_params:
        c_params.insert(0, "self")
    params = [p for p in c_params if p not in ("self", "count")]
    pair = isinstance(c_names, tuple)
    functions = []
    for n, c_name in enumerate(c_names if pair else (c_names,)):
        types = [_KINDS[p][n] for p in c_params]
        functions.append(c_name and declare(c_name, _RESULTS.get(c_name), *types))
    signature = inspect.Signature(
        [inspect.Parameter("self", inspect.Parameter.POSITIONAL_OR_KEYWORD)]
        + [inspect.Parameter(p, inspect.Parameter.POSITIONAL_OR_KEYWORD) for p in params])
    # Per font kind: each C argument's parameter, its place among the
    # Python arguments (None for the canvas itself) and its converter.
    plans = []
    for kind in (0, 1):
        plan = []
        for p in c_params:
            convert = _KINDS[p][2]
            at = params.index("points" if p == "count" else p) if p != "self" else None
            plan.append((p, at,
                         convert[kind] if isinstance(convert, tuple) else convert))
        plans.append(plan)
    font_at = params.index("font") if "font" in params else None

    def method(self, *args, **kwargs):
        if kwargs or len(args) != len(params):
            try:
                bound = signature.bind(self, *args, **kwargs)
            except TypeError as e:
                raise TypeError(f"{name}(): {e} (takes {' '.join(params)})") from None
            args = tuple(bound.arguments[p] for p in params)
        kind = 0
        if font_at is not None:
            chosen = find_font(args[font_at], name)
            kind = 0 if chosen.kind == FIXED else 1
            if not functions[kind]:
                raise TypeError(f"{name}(): {chosen.name} is a {chosen.kind} font; "
                                f"{name} takes a {'Unicode' if kind == 0 else 'fixed-cell'} font")
        converted = []
        for p, at, convert in plans[kind]:
            if at is None:
                converted.append(self._ref)
            elif convert:
                converted.append(convert(args[at], name, p))
            elif p == "font":
                converted.append(chosen.pointer)
            else:  # source
                if not isinstance(args[at], Canvas):
                    raise TypeError(f"{name}(): source must be a Canvas, not {type(args[at]).__name__}")
                converted.append(args[at]._ref)
        return functions[kind](*converted)

    method.__name__ = method.__qualname__ = name
    method.__signature__ = signature
    shown = " / ".join(filter(None, c_names)) if pair else c_names
    c_args = ", ".join("canvas" if p == "self" else p for p in c_params)
    method.__doc__ = f"{shown}({c_args})" + ("; the font's kind picks the function" if pair else "")
    return method


class Canvas:
    """A width x height image held as a complete 24-bit BMP file, white to
    begin with. Drawing methods are the library's functions: colours are
    0xRRGGBBAA ints or (r, g, b[, a]) tuples, fonts are Font objects or
    their names, coordinates are any 32-bit integers (whatever falls off the
    canvas is dropped, as in the library)."""

    def __init__(self, width, height):
        width = arg.integer(width, "Canvas", "width")
        height = arg.integer(height, "Canvas", "height")
        if width < 1 or height < 1:
            raise ValueError(f"Canvas(): width and height must be at least 1, got {width} x {height}")
        file_size = _size(width, height)
        # The file's sizes are signed 32-bit fields; the library hands back
        # an empty canvas (the header alone) for anything larger.
        if file_size == HEADER_SIZE:
            file_size = HEADER_SIZE + (width * 24 + 31) // 32 * 4 * height
            raise ValueError(f"Canvas(): {width} x {height} needs a BMP file of {file_size} bytes, "
                             f"more than the format's limit of {arg.INT32_MAX}")
        self._buffer = (ctypes.c_uint8 * file_size)()
        self._bitmap = Bitmap()
        self._ref = ctypes.pointer(self._bitmap)
        _init(self._ref, self._buffer, width, height)
        assert self._bitmap.width == width and self._bitmap.file_size == file_size

    width = property(lambda self: self._bitmap.width, doc="pixels per row")
    height = property(lambda self: self._bitmap.height, doc="number of rows")
    row_size = property(lambda self: self._bitmap.row_size, doc="bytes per stored row, padding included")

    @property
    def bitmap(self):
        """A pointer to the canvas record, for calling the C library directly."""
        return self._ref

    def bmp(self):
        """The image as a BMP file (a copy)."""
        return bytes(self._buffer)

    def to_numpy(self):
        """A live, zero-copy (height, width, 3) uint8 RGB view of the pixels.

        The rows are stored bottom-up and each pixel as B, G, R, so the view
        starts at the top row's red byte and steps backwards: row stride
        -row_size, pixel stride 3, channel stride -1. Row padding is left
        out. Drawing shows in the view, and writing into the view changes
        the canvas."""
        import numpy as np
        row, w, h = self.row_size, self.width, self.height
        top_red = HEADER_SIZE + (h - 1) * row + 2
        return np.ndarray((h, w, 3), dtype=np.uint8, buffer=self._buffer, offset=top_red,
                          strides=(-row, 3, -1))

    def to_pil(self):
        """The image as a Pillow RGB image (a copy)."""
        from PIL import Image
        pixels = memoryview(self._buffer)[HEADER_SIZE:]
        # Pillow's raw decoder reads the rows bottom-up (-1) in B, G, R order.
        return Image.frombytes("RGB", (self.width, self.height), bytes(pixels), "raw", "BGR",
                               self.row_size, -1)

    def save(self, path, format=None):
        """Writes the image: BMP bytes as they are for .bmp (or format="BMP"),
        anything else through Pillow (PNG for .png)."""
        chosen = (format or str(path).rpartition(".")[2]).upper()
        if chosen == "BMP":
            with open(path, "wb") as f:
                f.write(self._buffer)
        else:
            self.to_pil().save(path, format=format)

    def export(self, x, y, width, height, format):
        """veltrane_bitmap_export: the rectangle as bytes in a display's
        pixel format (a name of veltrane.FORMATS or its number)."""
        from .export import export
        return export(self, x, y, width, height, format)

    def import_rgb888(self, x, y, width, height, data, stride=None):
        """veltrane_bitmap_import_rgb888: an RGB888 picture into the
        rectangle; returns the number of pixels stored."""
        from .export import import_rgb888
        return import_rgb888(self, x, y, width, height, data, stride)

    def draw_alpha_mask(self, x, y, mask, width, height, colour, stride=None):
        """veltrane_draw_alpha_mask: an 8-bit alpha mask (bytes-like, rows of
        stride bytes, top row first) with its top-left at (x, y), each byte
        scaling the colour's alpha. mask must hold every row it describes."""
        call = "draw_alpha_mask"
        x, y = arg.int32(x, call, "x"), arg.int32(y, call, "y")
        width, height = arg.int32(width, call, "width"), arg.int32(height, call, "height")
        colour = arg.colour(colour, call)
        stride = width if stride is None else arg.int32(stride, call, "stride")
        if width < 0 or height < 0 or stride < width:
            raise ValueError(f"{call}(): needs width, height >= 0 and stride >= width, "
                             f"got {width} x {height} with stride {stride}")
        view = memoryview(mask).cast("B") if not isinstance(mask, (bytes, bytearray)) else mask
        needed = stride * (height - 1) + width if width and height else 0
        if len(view) < needed:
            raise ValueError(f"{call}(): {width} x {height} with stride {stride} needs {needed} bytes, "
                             f"got {len(view)}")
        if not needed:
            return None
        data = (ctypes.c_uint8 * len(view)).from_buffer_copy(view)
        _draw_alpha_mask(self._ref, x, y, data, width, height, stride, colour)
        return None

    def _repr_png_(self):
        # Notebooks show a canvas as its picture.
        out = io.BytesIO()
        self.to_pil().save(out, format="PNG")
        return out.getvalue()

    def __repr__(self):
        return f"<veltrane Canvas {self.width} x {self.height}>"


for _entry in METHODS:
    setattr(Canvas, _entry[0], _make_method(*_entry))
del _entry
