"""The built-in fonts, by the names the C library gives their records."""
import ctypes

from . import _arguments as arg
from ._library import FixedFont, FontMetrics, UnicodeFont, UnicodeGlyph, declare, lib

_P_FIXED = ctypes.POINTER(FixedFont)
_P_UNICODE = ctypes.POINTER(UnicodeFont)

_fixed_lookup = declare("veltrane_font_char_lookup", ctypes.c_void_p, _P_FIXED, ctypes.c_char)
_unicode_lookup = declare("enhanced_get_font_character", ctypes.POINTER(UnicodeGlyph),
                          _P_UNICODE, ctypes.c_uint32)
_string_width = declare("enhanced_get_string_width", ctypes.c_int32, _P_UNICODE,
                        ctypes.POINTER(ctypes.c_uint32))
_string_height = declare("enhanced_get_string_height", ctypes.c_uint32, _P_UNICODE,
                         ctypes.POINTER(ctypes.c_uint32))
_fixed_width = declare("veltrane_get_string_width", ctypes.c_int32, _P_FIXED, ctypes.c_char_p)
_utf8_width = declare("enhanced_get_utf8_width", ctypes.c_int32, _P_UNICODE, ctypes.c_char_p)
_utf8_height = declare("enhanced_get_utf8_height", ctypes.c_uint32, _P_UNICODE, ctypes.c_char_p)
_metrics = declare("enhanced_get_font_metrics", FontMetrics, _P_UNICODE)

FIXED = "fixed"
UNICODE = "unicode"


class Font:
    """A built-in font. `kind` is "fixed" (fixed-cell: text drawn one byte
    per cell) or "unicode" (text drawn as code points)."""

    __slots__ = ("name", "kind", "_record")

    def __init__(self, name, kind, record):
        self.name, self.kind, self._record = name, kind, record

    @property
    def pointer(self):
        """The font record, as the C functions take it."""
        return ctypes.pointer(self._record)

    @property
    def count(self):
        """The number of glyphs."""
        return self._record.count

    @property
    def cell(self):
        """(width, height) of a fixed-cell font's cells."""
        if self.kind != FIXED:
            raise TypeError(f"{self.name} is a Unicode font: its glyphs have sizes of their own")
        return self._record.width, self._record.height

    def has_glyph(self, c):
        """Whether the font lists a glyph of its own for c (a Unicode font's
        replacement glyph does not count)."""
        if self.kind == FIXED:
            return bool(_fixed_lookup(self.pointer, arg.one_byte(c, "has_glyph", "c")))
        point = arg.one_code_point(c, "has_glyph", "c")
        glyph = _unicode_lookup(self.pointer, point)
        if not glyph:
            return False
        # A missing code point gets the glyph of code point 0, where listed.
        replacement = _unicode_lookup(self.pointer, 0)
        return point == 0 or not replacement or \
            ctypes.addressof(glyph.contents) != ctypes.addressof(replacement.contents)

    def string_width(self, text):
        """How far the pen moves over text: a str or bytes for a fixed-cell
        font, a str for a Unicode font."""
        if self.kind == FIXED:
            return _fixed_width(self.pointer, arg.byte_string(text, "string_width", "text"))
        return _string_width(self.pointer, arg.code_points(text, "string_width", "text"))

    def utf8_width(self, text):
        """string_width of UTF-8 text, str or bytes (Unicode fonts)."""
        return _utf8_width(self._unicode("utf8_width"), arg.utf8(text, "utf8_width", "text"))

    def utf8_height(self, text):
        """string_height of UTF-8 text, str or bytes (Unicode fonts)."""
        return _utf8_height(self._unicode("utf8_height"), arg.utf8(text, "utf8_height", "text"))

    @property
    def metrics(self):
        """(ascent, descent, line_height) of a Unicode font, from all of its
        glyphs."""
        m = _metrics(self._unicode("metrics"))
        return m.ascent, m.descent, m.line_height

    def string_height(self, text):
        """The largest ascent plus the largest descent of text's glyphs
        (Unicode fonts)."""
        return _string_height(self._unicode("string_height"), arg.code_points(text, "string_height", "text"))

    def _unicode(self, call):
        if self.kind != UNICODE:
            raise TypeError(f"{call}(): {self.name} is a fixed-cell font; measuring takes a Unicode font")
        return self.pointer

    def __repr__(self):
        return f"<veltrane font {self.name} ({self.kind})>"


def _load():
    table = {}
    for name in ("ubuntu_mono_12pt", "ubuntu_mono_16pt", "ubuntu_mono_24pt", "ubuntu_mono_30pt",
                 "ubuntu_mono_30pt_aa"):
        table[name] = Font(name, FIXED, FixedFont.in_dll(lib, name))
    for name in ("veltrane_default", "ubuntu_mono_e_12pt", "ubuntu_mono_e_16pt", "ubuntu_mono_e_24pt",
                 "ubuntu_mono_e_30pt"):
        table[name] = Font(name, UNICODE, UnicodeFont.in_dll(lib, name))
    return table


fonts = _load()


def font(name_or_font, call="font", param="font"):
    """A Font from its name (or the Font itself); unknown names raise
    ValueError listing the built-in ones."""
    if isinstance(name_or_font, Font):
        return name_or_font
    if not isinstance(name_or_font, str):
        raise TypeError(f"{call}(): {param} must be a font name or a Font, not {type(name_or_font).__name__}")
    try:
        return fonts[name_or_font]
    except KeyError:
        raise ValueError(f"{call}(): no built-in font is called {name_or_font!r}; "
                         f"the fonts are {', '.join(fonts)}") from None
