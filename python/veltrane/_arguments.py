"""Turning Python arguments into the C functions' arguments, or saying
clearly why they cannot be. Each converter returns a value ctypes passes
as it is (the ranges are checked here, so nothing wraps). Coordinates, sizes and widths go through as the
library defines them (any 32-bit integer, any single-precision width, NaN
and infinity included); only what C cannot represent is refused."""
import ctypes
import math
import operator

INT32_MIN, INT32_MAX = -(1 << 31), (1 << 31) - 1
UINT32_MAX = (1 << 32) - 1
# Half an ulp above the largest float: from here on, rounding gives infinity.
FLOAT32_ROUNDS_TO_INFINITY = 2.0**128 - 2.0**103


def _where(call, name):
    return f"{call}(): {name}"


def integer(value, call, name, low=INT32_MIN, high=INT32_MAX):
    """An integral value (int, numpy integer, anything with __index__) in
    [low, high]; bool is refused since True is rarely meant as 1 here."""
    if isinstance(value, bool):
        raise TypeError(f"{_where(call, name)} must be an integer, not bool")
    try:
        number = operator.index(value)
    except TypeError:
        raise TypeError(f"{_where(call, name)} must be an integer, not {type(value).__name__}") from None
    if not low <= number <= high:
        raise ValueError(f"{_where(call, name)} = {number} is outside {low}..{high}")
    return number


def int32(value, call, name):
    if type(value) is int and INT32_MIN <= value <= INT32_MAX:
        return value  # the common case, quickly
    return integer(value, call, name)


def width32(value, call, name):
    """A line width in single precision. Finite values beyond its range would
    silently become infinite, so they are refused; inf and NaN pass."""
    if isinstance(value, (bool, str, bytes)) or not hasattr(value, "__float__"):
        raise TypeError(f"{_where(call, name)} must be a number, not {type(value).__name__}")
    number = float(value)
    if math.isfinite(number) and abs(number) >= FLOAT32_ROUNDS_TO_INFINITY:
        raise ValueError(f"{_where(call, name)} = {number!r} is beyond single precision")
    return number


def colour(value, call, name="colour"):
    """0xRRGGBBAA as an int, or an (r, g, b) or (r, g, b, a) tuple of 0-255
    (alpha 255 when left out)."""
    if type(value) is int and 0 <= value <= UINT32_MAX:
        return value  # the common case, quickly
    if isinstance(value, (tuple, list)):
        if len(value) not in (3, 4):
            raise ValueError(f"{_where(call, name)} takes (r, g, b) or (r, g, b, a), got {len(value)} values")
        parts = [integer(v, call, f"{name}[{i}]", 0, 255) for i, v in enumerate(value)]
        r, g, b, a = parts + [255] * (4 - len(parts))
        return r << 24 | g << 16 | b << 8 | a
    if isinstance(value, bool) or not hasattr(value, "__index__"):
        raise TypeError(f"{_where(call, name)} must be 0xRRGGBBAA or an (r, g, b[, a]) tuple, "
                        f"not {type(value).__name__}")
    return integer(value, call, name, 0, UINT32_MAX)


def _given_bytes(value, call, name):
    if isinstance(value, (bytes, bytearray, memoryview)):
        return bytes(value)
    raise TypeError(f"{_where(call, name)} must be str or bytes, not {type(value).__name__}")


def _without_nul(data, call, name):
    if b"\0" in data:
        raise ValueError(f"{_where(call, name)} contains NUL, where the library's strings end")
    return data


def byte_string(value, call, name):
    """Bytes for a fixed-cell font: a str of characters U+0001-U+00FF (one
    byte each, by value) or bytes. NUL would end the C string early."""
    if isinstance(value, str):
        try:
            data = value.encode("latin-1")
        except UnicodeEncodeError as e:
            raise ValueError(f"{_where(call, name)}: {value[e.start]!r} is not a byte (U+0000-U+00FF); "
                             "a fixed-cell font draws one byte per cell, a Unicode font draws it") from None
    else:
        data = _given_bytes(value, call, name)
    return _without_nul(data, call, name)


def code_points(value, call, name):
    """A zero-terminated array of code points for a Unicode font."""
    if not isinstance(value, str):
        raise TypeError(f"{_where(call, name)} must be str, not {type(value).__name__}")
    if "\0" in value:
        raise ValueError(f"{_where(call, name)} contains NUL, where the library's strings end")
    points = [ord(ch) for ch in value]
    points.append(0)
    return (ctypes.c_uint32 * len(points))(*points)


def utf8(value, call, name):
    """A zero-terminated UTF-8 byte string for a Unicode font: a str
    (encoded) or bytes as they are; the library decodes malformed bytes
    to U+FFFD. NUL would end the C string early."""
    if isinstance(value, str):
        try:
            data = value.encode("utf-8")
        except UnicodeEncodeError as e:
            raise ValueError(f"{_where(call, name)}: {value[e.start]!r} has no UTF-8 form") from None
    else:
        data = _given_bytes(value, call, name)
    return _without_nul(data, call, name)


def one_byte(value, call, name):
    """One byte for a fixed-cell font: a one-character str, bytes of length 1
    or a value 0-255."""
    if isinstance(value, (str, bytes, bytearray)):
        if len(value) != 1:
            raise ValueError(f"{_where(call, name)} must be one character, got {len(value)}")
        number = value[0] if not isinstance(value, str) else ord(value)
        if number > 0xFF:
            raise ValueError(f"{_where(call, name)}: {value!r} is not a byte (U+0000-U+00FF)")
    else:
        number = integer(value, call, name, 0, 0xFF)
    return bytes((number,))


def one_code_point(value, call, name):
    """One code point for a Unicode font: a one-character str or a value that
    fits the library's 32-bit code points."""
    if isinstance(value, str):
        if len(value) != 1:
            raise ValueError(f"{_where(call, name)} must be one character, got {len(value)}")
        return ord(value)
    return integer(value, call, name, 0, UINT32_MAX)


MAX_POINTS = 65536  # VELTRANE_MAX_POINTS


def points(value, call, name):
    """A sequence of (x, y) pairs of 32-bit integers (a list of tuples, an
    (n, 2) numpy array), as the C array of x/y pairs."""
    if isinstance(value, (str, bytes)) or not hasattr(value, "__len__"):
        raise TypeError(f"{_where(call, name)} must be a sequence of (x, y) pairs, not {type(value).__name__}")
    if len(value) > MAX_POINTS:
        raise ValueError(f"{_where(call, name)} has {len(value)} points, more than {MAX_POINTS}")
    flat = []
    for i, pair in enumerate(value):
        if isinstance(pair, (str, bytes)) or not hasattr(pair, "__len__") or len(pair) != 2:
            raise TypeError(f"{_where(call, name)}[{i}] must be an (x, y) pair")
        flat.append(int32(pair[0], call, f"{name}[{i}] x"))
        flat.append(int32(pair[1], call, f"{name}[{i}] y"))
    return (ctypes.c_int32 * len(flat))(*flat)


def point_count(value, call, name):
    """The number of points of a sequence that points() has taken."""
    return len(value)
