"""Draws the example scenes through the binding: each scene command is the
Canvas method of the same C function, its words turned into Python values
(ints, floats, colour ints, strings)."""
import shlex

import veltrane

METHOD_OF = {
    "clear": "clear", "pixel": "set_pixel", "copy": "copy",
    "line": "draw_line", "aa_line": "draw_aa_line", "thick_line": "draw_thick_line",
    "thick_aa_line": "draw_thick_aa_line", "circle": "draw_circle", "fill_circle": "fill_circle",
    "ellipse": "draw_ellipse", "fill_ellipse": "fill_ellipse", "rectangle": "draw_rectangle",
    "thick_rectangle": "draw_thick_rectangle", "fill_rectangle": "fill_rectangle",
    "char": "draw_char", "string": "draw_string", "string_aligned": "draw_string_aligned",
    "text_char": "draw_char", "text": "draw_string", "text_aligned": "draw_string_aligned",
    "text_baseline": "draw_string_baseline", "utf8": "draw_utf8", "utf8_aligned": "draw_utf8_aligned",
    "utf8_baseline": "draw_utf8_baseline", "arc": "draw_arc", "thick_arc": "draw_thick_arc",
    "fill_ring": "fill_ring", "fill_ring_sector": "fill_ring_sector",
    "rounded_rectangle": "draw_rounded_rectangle", "fill_rounded_rectangle": "fill_rounded_rectangle",
    "blend": "blend",
    "utf8_baseline": "draw_utf8_baseline", "polyline": "draw_polyline", "aa_polyline": "draw_aa_polyline",
    "thick_polyline": "draw_thick_polyline", "thick_aa_polyline": "draw_thick_aa_polyline",
    "fill_polygon": "fill_polygon", "fill_triangle": "fill_triangle",
}
FILL_RULE = {"even_odd": veltrane.FILL_EVEN_ODD, "non_zero": veltrane.FILL_NON_ZERO}
ALIGNMENT = {"left": 0, "top": 0, "centre": 1, "center": 1, "right": 2, "bottom": 2}


def _colour(word):
    if word.startswith("#"):
        digits = word[1:]
        return int(digits, 16) << 8 | 0xFF if len(digits) == 6 else int(digits, 16)
    return int(word, 16)


def _unquote(word):
    assert word.startswith('"') and word.endswith('"') and "\\" not in word, word
    return word[1:-1]


def _value(param, word):
    if param == "colour":
        return _colour(word)
    if param == "line_width":
        return float(word)
    if param in ("font",):
        return word
    if param in ("text", "utf8"):
        return _unquote(word)
    if param == "points":
        numbers = [int(n, 0) for n in word.split(",")]
        return list(zip(numbers[0::2], numbers[1::2]))
    if param == "fill_rule" and word in FILL_RULE:
        return FILL_RULE[word]
    if param in ("halign", "valign") and word in ALIGNMENT:
        return ALIGNMENT[word]
    if param == "c":
        if word.startswith('"'):
            return _unquote(word)
        return int(word[2:], 16) if word.startswith("U+") else int(word, 0)
    return int(word, 0)


def draw_scene(text):
    """The Canvas a scene file's commands draw (the examples' subset of the
    format: no escapes, comments on lines of their own)."""
    canvas = None
    for line in text.splitlines():
        words = shlex.split(line, posix=False)
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "canvas":
            canvas = veltrane.Canvas(int(words[1]), int(words[2]))
            continue
        if words[0] == "alpha_mask":  # x y width "hex bytes" colour: whole rows of width
            x, y, width = (int(w, 0) for w in words[1:4])
            mask = bytes.fromhex(_unquote(words[4]))
            canvas.draw_alpha_mask(x, y, mask, width, len(mask) // width, _colour(words[5]))
            continue
        method = getattr(canvas, METHOD_OF[words[0]])
        params = [p for p in method.__signature__.parameters if p != "self"]
        if params[0] == "source":  # one canvas: source and destination
            args = [canvas] + [_value(p, w) for p, w in zip(params[1:], words[1:])]
        else:
            args = [_value(p, w) for p, w in zip(params, words[1:])]
        assert len(args) == len(params), line
        method(*args)
    return canvas
