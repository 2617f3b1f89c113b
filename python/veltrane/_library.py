"""Loads the shared library and describes its records for ctypes.

The library is looked for, in order: the file named by VELTRANE_LIBRARY,
the copy a wheel carries beside this module, and the system's own search
(an installed libveltrane-graphics).
"""
import ctypes
import ctypes.util
import os
import sys
from pathlib import Path

_CANDIDATES = {
    "darwin": ("libveltrane-graphics.dylib",),
    "win32": ("veltrane-graphics.dll",),
}.get(sys.platform, ("libveltrane-graphics.so",))


def _locate():
    named = os.environ.get("VELTRANE_LIBRARY")
    if named:
        return named
    here = Path(__file__).resolve().parent
    for name in _CANDIDATES:
        if (here / name).is_file():
            return str(here / name)
    found = ctypes.util.find_library("veltrane-graphics")
    if found:
        return found
    raise ImportError(
        "libveltrane-graphics was not found: install the wheel (make python-wheel), "
        "or set VELTRANE_LIBRARY to the shared library's path")


lib = ctypes.CDLL(_locate())


class Bitmap(ctypes.Structure):
    _fields_ = [
        ("buffer", ctypes.POINTER(ctypes.c_uint8)),
        ("pixels", ctypes.POINTER(ctypes.c_uint8)),
        ("width", ctypes.c_int32),
        ("height", ctypes.c_int32),
        ("pixel_data_size", ctypes.c_int32),
        ("file_size", ctypes.c_int32),
        ("row_size", ctypes.c_int32),
    ]


class FixedFont(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int32),
        ("height", ctypes.c_int32),
        ("bits_per_pixel", ctypes.c_uint32),
        ("count", ctypes.c_int32),
        ("glyph_size", ctypes.c_int32),
        ("lookup", ctypes.POINTER(ctypes.c_uint8)),
        ("data", ctypes.POINTER(ctypes.c_uint8)),
    ]


class UnicodeGlyph(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_uint8),
        ("height", ctypes.c_uint8),
        ("descent", ctypes.c_uint8),
        ("reserved", ctypes.c_uint8),
        ("bitmap_size", ctypes.c_uint32),
        ("bitmap", ctypes.c_uint8 * 200),
    ]


class UnicodeFont(ctypes.Structure):
    _fields_ = [
        ("bits_per_pixel", ctypes.c_uint32),
        ("count", ctypes.c_int32),
        ("lookup", ctypes.POINTER(ctypes.c_int32)),
        ("characters", ctypes.POINTER(UnicodeGlyph)),
    ]


class FontMetrics(ctypes.Structure):
    _fields_ = [("ascent", ctypes.c_int32), ("descent", ctypes.c_int32), ("line_height", ctypes.c_int32)]


assert ctypes.sizeof(UnicodeGlyph) == 208, "the glyph record is 208 bytes"


# The C functions the package calls, so that tests can tell which of the
# header's functions are bound.
declared = set()


def declare(name, restype, *argtypes):
    """The C function `name`, with its result and argument types set."""
    declared.add(name)
    function = getattr(lib, name)
    function.restype = restype
    function.argtypes = argtypes
    return function
