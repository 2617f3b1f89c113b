"""The canvas in a display's pixel format, and RGB888 pictures into it:
the library's export and import, with buffers sized and checked here."""
import ctypes

from . import _arguments as arg
from ._library import Bitmap, declare

# The library's VELTRANE_FORMAT_* numbers, by the names veltrane-draw uses.
FORMATS = {"rgb565": 1, "rgb565be": 2, "rgb888": 3, "bgr888": 4, "rgba8888": 5, "argb8888": 6,
           "bgra8888": 7, "mono1": 8}

_P_BITMAP = ctypes.POINTER(Bitmap)
_P_BYTES = ctypes.POINTER(ctypes.c_uint8)
_row_size = declare("veltrane_export_row_size", ctypes.c_int32, ctypes.c_int32, ctypes.c_int32)
_export = declare("veltrane_bitmap_export", ctypes.c_int32, _P_BITMAP, ctypes.c_int32, ctypes.c_int32,
                  ctypes.c_int32, ctypes.c_int32, ctypes.c_int32, _P_BYTES, ctypes.c_int32)
_import = declare("veltrane_bitmap_import_rgb888", ctypes.c_int32, _P_BITMAP, ctypes.c_int32, ctypes.c_int32,
                  ctypes.c_int32, ctypes.c_int32, _P_BYTES, ctypes.c_int32)


def _format(value, call):
    if isinstance(value, str):
        if value not in FORMATS:
            raise ValueError(f"{call}(): no pixel format is called {value!r}; the formats are {', '.join(FORMATS)}")
        return FORMATS[value]
    number = arg.integer(value, call, "format")
    if number not in FORMATS.values():
        raise ValueError(f"{call}(): format = {number} is not one of the library's formats 1..{len(FORMATS)}")
    return number


def export_row_size(format, width):
    """Bytes one row of width pixels takes in the format (a name or a
    VELTRANE_FORMAT_* number); 0 where the library says so."""
    return _row_size(_format(format, "export_row_size"), arg.int32(width, "export_row_size", "width"))


def _rectangle(call, x, y, width, height):
    x, y = arg.int32(x, call, "x"), arg.int32(y, call, "y")
    width, height = arg.int32(width, call, "width"), arg.int32(height, call, "height")
    if width < 1 or height < 1:
        raise ValueError(f"{call}(): width and height must be at least 1, got {width} x {height}")
    return x, y, width, height


def export(canvas, x, y, width, height, format):
    """The rectangle's pixels in the format as bytes, top row first, rows
    packed; bytes of the rectangle off the canvas stay 0."""
    fmt = _format(format, "export")
    x, y, width, height = _rectangle("export", x, y, width, height)
    stride = _row_size(fmt, width)
    if stride == 0 or stride * height > arg.INT32_MAX:
        raise ValueError(f"export(): {width} x {height} in {format!r} is too large for one buffer")
    out = (ctypes.c_uint8 * (stride * height))()
    _export(canvas.bitmap, x, y, width, height, fmt, out, stride)
    return bytes(out)


def import_rgb888(canvas, x, y, width, height, data, stride=None):
    """Stores an RGB888 picture (rows of stride bytes, R, G, B per pixel,
    top row first) into the rectangle as opaque colours; returns the number
    of pixels stored. data must hold every row it describes."""
    x, y, width, height = _rectangle("import_rgb888", x, y, width, height)
    view = memoryview(data).cast("B") if not isinstance(data, (bytes, bytearray)) else data
    row = width * 3
    stride = row if stride is None else arg.int32(stride, "import_rgb888", "stride")
    if stride < row:
        raise ValueError(f"import_rgb888(): stride = {stride} is shorter than a row of {row} bytes")
    needed = stride * (height - 1) + row
    if len(view) < needed:
        raise ValueError(f"import_rgb888(): {width} x {height} with stride {stride} needs {needed} bytes, "
                         f"got {len(view)}")
    source = (ctypes.c_uint8 * len(view)).from_buffer_copy(view)
    return _import(canvas.bitmap, x, y, width, height, source, stride)
