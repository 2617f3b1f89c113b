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

__all__ = ["FILL_EVEN_ODD", "FILL_NON_ZERO", "FORMATS", "Canvas", "Font", "color_blend", "export_row_size",
           "font", "fonts"]

# The fill rules of Canvas.fill_polygon (VELTRANE_FILL_EVEN_ODD, _NON_ZERO).
FILL_EVEN_ODD, FILL_NON_ZERO = 0, 1

_blend = declare("veltrane_color_blend", ctypes.c_uint32, ctypes.c_uint32, ctypes.c_uint32)


def color_blend(foreground, background):
    """foreground laid over background with the library's exact blending."""
    return _blend(_arguments.colour(foreground, "color_blend", "foreground"),
                  _arguments.colour(background, "color_blend", "background"))
