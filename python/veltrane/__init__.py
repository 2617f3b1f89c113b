"""veltrane: exact raster graphics into BMP images, over libveltrane-graphics.

    import veltrane
    canvas = veltrane.Canvas(240, 100)
    canvas.fill_circle(50, 50, 36, (43, 123, 185))
    canvas.draw_string("veltrane_default", "Grüße", 100, 40, 0x1E2A44FF)
    canvas.save("hello.png")
"""
import ctypes

from . import _arguments
from ._library import declare
from .canvas import METHODS, Canvas
from .export import FORMATS, export_row_size
from .fonts import Font, font, fonts

__all__ = ["FORMATS", "Canvas", "Font", "color_blend", "export_row_size", "font", "fonts"]

_blend = declare("veltrane_color_blend", ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32)


def color_blend(foreground, background):
    """foreground laid over background with the library's exact blending."""
    return _blend(_arguments.colour(foreground, "color_blend", "foreground"),
                  _arguments.colour(background, "color_blend", "background"))
