#!/usr/bin/env python3
"""Checks the pixel-art source of the default font before it is converted.

Usage: check_default_font.py [default-font.txt]

Parses the source strictly (header line, then exactly HEIGHT rows of exactly
WIDTH 'X'/'.' characters, blocks in ascending order) and verifies what the
library promises about `veltrane_default`: the exact character set, the ASCII
metrics, the metric ranges of the other blocks, the line geometry (capitals
and digits 5 rows above the baseline, x-height 4), the glyphs whose pixels
are fixed, the two marks flagged `reserved`, and that only the space and the
no-break space are blank. Prints every problem and exits 1 if there is one.
Standard library only.
"""

import os
import re
import sys

HEADER = re.compile(r'^U\+([0-9A-Fa-f]{4,6}) (\d+) (\d+) (\d+)(?: reserved=(\d+))?$')


class Glyph:
    def __init__(self, cp, width, height, descent, reserved, rows, line):
        self.cp, self.width, self.height = cp, width, height
        self.descent, self.reserved, self.rows, self.line = descent, reserved, rows, line

    @property
    def ascent(self):
        return self.height - self.descent

    def has_ink(self):
        return any('X' in r for r in self.rows)

    def bitmap(self):
        """The packed 1-bit stream, most significant bit first, rows unpadded."""
        bits = ''.join(self.rows).replace('X', '1').replace('.', '0')
        bits += '0' * (-len(bits) % 8)
        return bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))


def parse(text, errors):
    glyphs = []
    lines = text.split('\n')
    i = 0
    while i < len(lines):
        line = lines[i]
        if line == '' or line.startswith('#'):
            i += 1
            continue
        m = HEADER.match(line)
        if not m:
            errors.append('line %d: expected a header line, got %r' % (i + 1, line))
            i += 1
            continue
        cp = int(m.group(1), 16)
        width, height, descent = int(m.group(2)), int(m.group(3)), int(m.group(4))
        reserved = int(m.group(5)) if m.group(5) is not None else 0
        rows = lines[i + 1:i + 1 + height]
        start = i + 1
        i += 1 + height
        if len(rows) < height:
            errors.append('U+%04X: file ends after %d of %d rows' % (cp, len(rows), height))
        for k, r in enumerate(rows):
            if len(r) != width or set(r) - set('X.'):
                errors.append('U+%04X line %d: row %r is not %d characters of X and .'
                              % (cp, start + k + 1, r, width))
        if i < len(lines) and lines[i] != '':
            errors.append('U+%04X: more rows than its height %d (line %d)' % (cp, height, i + 1))
            while i < len(lines) and lines[i] != '':
                i += 1
        glyphs.append(Glyph(cp, width, height, descent, reserved, rows, start))
    return glyphs


def expected_code_points():
    cps = [0]
    cps += range(0x20, 0x7F)
    cps += range(0xA0, 0x180)
    cps += [0x192]
    cps += range(0x400, 0x49C)
    cps += range(0x1E00, 0x1E2C)
    cps += [0x1EC8, 0x1EC9, 0x20A7, 0x20AC]
    cps += range(0x2190, 0x2194)
    return list(cps)


# (width, height, descent): characters. Every printable ASCII character once.
ASCII_METRICS = {
    (1, 5, 0): '!Iil',
    (1, 7, 1): '|',
    (2, 1, 0): ' .',
    (2, 4, 0): ';',
    (2, 5, 0): '():[]',
    (3, 4, 0): 'cvx',
    (3, 5, 0): "'<>^{}1LTft",
    (3, 6, 1): 'j',
    (4, 2, 1): ',',
    (4, 3, 0): '-',
    (4, 4, 0): 'aenorsuz',
    (4, 5, 0): '"&=?`23456789ABCDEFGHJKOPRSUZbdhk',
    (4, 5, 1): 'gpy',
    (4, 5, 2): 'q',
    (4, 6, 1): 'Q',
    (4, 7, 1): '$',
    (5, 1, 0): '_',
    (5, 4, 0): 'mw',
    (5, 5, 0): '#%*+/@\\~0MNVWXY',
}

# Inclusive code point range: (width range, height range, descent range).
BLOCK_RANGES = [
    ((0x00A0, 0x00FF), (1, 8), (1, 8), (0, 2)),
    ((0x0100, 0x017F), (1, 7), (3, 9), (0, 3)),
    ((0x0192, 0x0192), (3, 3), (6, 6), (1, 1)),
    ((0x0400, 0x049B), (1, 9), (3, 9), (0, 2)),
    ((0x1E00, 0x1E2B), (3, 4), (6, 10), (0, 3)),
    ((0x1EC8, 0x1EC9), (3, 3), (6, 6), (0, 0)),
    ((0x20A7, 0x20A7), (8, 8), (5, 5), (0, 0)),
    ((0x20AC, 0x20AC), (5, 5), (7, 7), (2, 2)),
    ((0x2190, 0x2193), (5, 6), (5, 6), (0, 1)),
]

# Glyphs whose stored form is fixed: (width, height, descent, rows, bitmap).
FIXED = {
    0x0000: (4, 6, 1, 'XXXX X..X X..X X..X X..X XXXX', 'F9 99 9F'),
    0x0041: (4, 5, 0, '.XX. X..X XXXX X..X X..X', '69 F9 90'),
    0x0067: (4, 5, 1, '.XXX X..X .XXX ...X XXX.', '79 71 E0'),
    0x002D: (4, 3, 0, 'XXXX .... ....', 'F0 00'),
    0x002C: (4, 2, 1, '..X. .X..', '24'),
    0x00A8: (4, 1, 0, 'X..X', '90'),
    0x00B8: (5, 3, 2, '...X. ...X. ..XX.', '10 8C'),
}

RESERVED = {0x00A8: 1, 0x00B8: 1}
BLANK = {0x0020, 0x00A0}


def is_accented_capital(cp):
    """Latin and Cyrillic capitals carrying a mark above, by their names."""
    import unicodedata
    try:
        name = unicodedata.name(chr(cp))
    except ValueError:
        return False
    return 'CAPITAL LETTER' in name and ' WITH ' in name


def check(glyphs, errors):
    by_cp = {g.cp: g for g in glyphs}

    cps = [g.cp for g in glyphs]
    for a, b in zip(cps, cps[1:]):
        if b <= a:
            errors.append('U+%04X follows U+%04X: blocks must ascend strictly' % (b, a))
    want = expected_code_points()
    if sorted(set(cps)) != want:
        missing = sorted(set(want) - set(cps))
        extra = sorted(set(cps) - set(want))
        errors.append('character set differs: missing %s, unexpected %s'
                      % ([hex(c) for c in missing], [hex(c) for c in extra]))
    if len(glyphs) != 529:
        errors.append('%d glyphs, 529 expected' % len(glyphs))

    for g in glyphs:
        if not 1 <= g.width <= 9:
            errors.append('U+%04X: width %d outside 1-9' % (g.cp, g.width))
        if not 1 <= g.height <= 10:
            errors.append('U+%04X: height %d outside 1-10' % (g.cp, g.height))
        if not 0 <= g.descent <= 3:
            errors.append('U+%04X: descent %d outside 0-3' % (g.cp, g.descent))
        if not 1 <= g.ascent <= 9:
            errors.append('U+%04X: ascent %d outside 1-9' % (g.cp, g.ascent))
        if g.ascent == 9 and g.cp != 0x0176:
            errors.append('U+%04X: ascent 9 is kept for U+0176 alone' % g.cp)
        if g.reserved != RESERVED.get(g.cp, 0):
            errors.append('U+%04X: reserved=%d, expected %d'
                          % (g.cp, g.reserved, RESERVED.get(g.cp, 0)))
        if g.has_ink() == (g.cp in BLANK):
            errors.append('U+%04X: %s' % (g.cp, 'must be blank' if g.cp in BLANK
                                           else 'has no ink'))
        if is_accented_capital(g.cp) and g.ascent > 8 and g.cp != 0x0176:
            errors.append('U+%04X: accented capital rises %d rows, at most 8'
                          % (g.cp, g.ascent))

    for (w, h, d), chars in ASCII_METRICS.items():
        for ch in chars:
            g = by_cp.get(ord(ch))
            if g and (g.width, g.height, g.descent) != (w, h, d):
                errors.append('%r: %dx%d descent %d, expected %dx%d descent %d'
                              % (ch, g.width, g.height, g.descent, w, h, d))
    listed = ''.join(ASCII_METRICS.values())
    if sorted(listed) != [chr(c) for c in range(0x20, 0x7F)]:
        errors.append('internal: the ASCII table does not list each character once')

    for (lo, hi), wr, hr, dr in BLOCK_RANGES:
        for cp in range(lo, hi + 1):
            g = by_cp.get(cp)
            if g is None:
                continue
            for what, v, (a, b) in (('width', g.width, wr), ('height', g.height, hr),
                                    ('descent', g.descent, dr)):
                if not a <= v <= b:
                    errors.append('U+%04X: %s %d outside %d-%d' % (cp, what, v, a, b))

    # Line geometry: capitals and digits stand 5 rows tall on the baseline,
    # lowercase letters without ascender 4 (q 3); the quotation mark's ink
    # starts at the cap line.
    for ch in 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789':
        g = by_cp.get(ord(ch))
        if g and (g.ascent != 5 or 'X' not in g.rows[0]):
            errors.append('%r: must rise 5 rows with ink from its top row' % ch)
    for ch in 'acegmnopqrsuvwxyz':
        g = by_cp.get(ord(ch))
        want_ascent = 3 if ch == 'q' else 4
        if g and g.ascent != want_ascent:
            errors.append('%r: ascent %d, expected %d' % (ch, g.ascent, want_ascent))
    q = by_cp.get(0x22)
    if q and (any('X' in r for r in q.rows[2:]) or 'X' not in q.rows[0]):
        errors.append('quotation mark: ink belongs in its top two rows')

    for cp, (w, h, d, rows, bm) in FIXED.items():
        g = by_cp.get(cp)
        if g is None:
            continue
        if (g.width, g.height, g.descent) != (w, h, d) or g.rows != rows.split():
            errors.append('U+%04X: must be %dx%d descent %d with rows %s'
                          % (cp, w, h, d, rows))
        elif g.bitmap() != bytes.fromhex(bm):
            errors.append('U+%04X: packs to %s, expected %s'
                          % (cp, g.bitmap().hex(' ').upper(), bm))

    sp, nb = by_cp.get(0x20), by_cp.get(0xA0)
    if sp and nb and (sp.width, sp.height, sp.descent, sp.rows) != (2, 1, 0, ['..']):
        errors.append('space: must be a 2x1 blank with descent 0')
    if sp and nb and (nb.width, nb.height, nb.descent, nb.rows) != \
            (sp.width, sp.height, sp.descent, sp.rows):
        errors.append('no-break space: must equal the space')

    for g in glyphs:
        if len(g.bitmap()) > 9:
            errors.append('U+%04X: %d bitmap bytes, at most 9' % (g.cp, len(g.bitmap())))


def main(argv):
    path = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(
        os.path.abspath(__file__)), 'default-font.txt')
    with open(path, encoding='utf-8') as f:
        text = f.read()
    errors = []
    glyphs = parse(text, errors)
    check(glyphs, errors)
    for e in errors:
        print('%s: %s' % (path, e))
    if errors:
        print('%d problem(s)' % len(errors))
        return 1
    print('%s: %d glyphs, all checks pass' % (path, len(glyphs)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
