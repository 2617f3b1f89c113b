/* The text section of the demo picture: fixed-cell and Unicode text in small
 * fonts drawn here as pixel art and encoded at start-up, in both glyph
 * encodings. */
#include <string.h>

#include "demo.h"

/* ---- pixel art ---------------------------------------------------------- */

/* Capital letters, 5 x 7, '#' for ink. */
typedef struct {
    char c;
    const char *rows[7];
} letter_art;

static const letter_art LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};
#define LETTER_COUNT ((int32_t)(sizeof LETTERS / sizeof LETTERS[0]))

/* Unicode glyphs of their own sizes; descent rows hang below the baseline. */
typedef struct {
    uint32_t code_point;
    int width, height, descent;
    const char *rows[9];
} unicode_art;

static const unicode_art UNICODE_GLYPHS[] = {
    {0, 5, 7, 0, {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}},
    {'T', 5, 7, 0, {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'e', 4, 5, 0, {".##.", "#..#", "####", "#...", ".###"}},
    {'x', 4, 5, 0, {"#..#", "#..#", ".##.", "#..#", "#..#"}},
    {'t', 3, 7, 0, {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#"}},
    {'g', 4, 7, 2, {".###", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {'p', 4, 7, 2, {"###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
    {'y', 4, 7, 2, {"#..#", "#..#", "#..#", "#..#", ".###", "...#", "###."}},
    {' ', 3, 0, 0, {0}},
    {0x00E9, 4, 8, 0, {"..#.", ".#..", "....", ".##.", "#..#", "####", "#...", ".###"}},
    {0x2665, 7, 6, 0, {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."}},
};
#define UNICODE_COUNT ((int32_t)(sizeof UNICODE_GLYPHS / sizeof UNICODE_GLYPHS[0]))

static int art_ink(const char *const *rows, int art_w, int art_h, int x, int y) {
    return x < art_w && y < art_h && rows[y][x] == '#';
}

/* Packs the art, each art pixel scale x scale, into a continuous bit stream
 * of a w x h glyph (most significant bit first, rows unpadded). */
static void pack_glyph(uint8_t *out, int w, int h, const char *const *rows, int art_w, int art_h,
                       int scale) {
    int x, y, k = 0;
    memset(out, 0, (size_t)(w * h + 7) / 8);
    for (y = 0; y < h; ++y)
        for (x = 0; x < w; ++x, ++k)
            if (art_ink(rows, art_w, art_h, x / scale, y / scale))
                out[k / 8] |= (uint8_t)(0x80 >> (k % 8));
}

/* ---- the fonts ---------------------------------------------------------- */

#define SCALE 2
#define CELL_W (6 * SCALE)
#define CELL_H (8 * SCALE)
#define CELL_BYTES ((CELL_W * CELL_H + 7) / 8)

static uint8_t cell_lookup[LETTER_COUNT];
static uint8_t cell_data[LETTER_COUNT * CELL_BYTES];

/* Capitals in 12 x 16 cells, one pixel column and row of spacing each. */
static veltrane_font make_letters(void) {
    veltrane_font f;
    int32_t i;
    for (i = 0; i < LETTER_COUNT; ++i) {
        cell_lookup[i] = (uint8_t)LETTERS[i].c;
        pack_glyph(cell_data + i * CELL_BYTES, CELL_W, CELL_H, LETTERS[i].rows, 5, 7, SCALE);
    }
    f.width = CELL_W;
    f.height = CELL_H;
    f.bits_per_pixel = 1;
    f.count = LETTER_COUNT;
    f.glyph_size = CELL_BYTES;
    f.lookup = cell_lookup;
    f.data = cell_data;
    return f;
}

/* One byte per pixel: a soft disc and a left-to-right ramp, 16 x 16. */
#define SOFT 16
static uint8_t soft_lookup[2] = {'o', '>'};
static uint8_t soft_data[2 * SOFT * SOFT];

static veltrane_font make_soft_shapes(void) {
    veltrane_font f;
    int x, y;
    for (y = 0; y < SOFT; ++y)
        for (x = 0; x < SOFT; ++x) {
            const int dx = 2 * x - (SOFT - 1), dy = 2 * y - (SOFT - 1);
            const int d2 = dx * dx + dy * dy, r2 = SOFT * SOFT;
            soft_data[y * SOFT + x] = (uint8_t)(d2 >= r2 ? 255 : d2 * 255 / r2);
            soft_data[SOFT * SOFT + y * SOFT + x] = (uint8_t)(255 - x * 255 / (SOFT - 1));
        }
    f.width = SOFT;
    f.height = SOFT;
    f.bits_per_pixel = 8;
    f.count = 2;
    f.glyph_size = SOFT * SOFT;
    f.lookup = soft_lookup;
    f.data = soft_data;
    return f;
}

static int32_t unicode_lookup[UNICODE_COUNT];
static enhanced_font_character unicode_glyphs[UNICODE_COUNT];

/* Proportional glyphs at twice their art size. */
static enhanced_font make_unicode(void) {
    enhanced_font f;
    int32_t i;
    for (i = 0; i < UNICODE_COUNT; ++i) {
        const unicode_art *a = &UNICODE_GLYPHS[i];
        enhanced_font_character *g = &unicode_glyphs[i];
        memset(g, 0, sizeof *g);
        g->width = (uint8_t)(a->width * 2);
        g->height = (uint8_t)(a->height * 2);
        g->descent = (uint8_t)(a->descent * 2);
        g->bitmap_size = (uint32_t)(g->width * g->height + 7) / 8;
        pack_glyph(g->bitmap, g->width, g->height, a->rows, a->width, a->height, 2);
        unicode_lookup[i] = (int32_t)a->code_point;
    }
    f.bits_per_pixel = 1;
    f.count = UNICODE_COUNT;
    f.lookup = unicode_lookup;
    f.characters = unicode_glyphs;
    return f;
}

/* One byte-per-pixel Unicode glyph: a soft ring, 14 x 14 (196 bytes). */
static const int32_t ring_lookup[1] = {0x25CB};
static enhanced_font_character ring_glyph;

static enhanced_font make_ring(void) {
    enhanced_font f;
    int x, y;
    memset(&ring_glyph, 0, sizeof ring_glyph);
    ring_glyph.width = 14;
    ring_glyph.height = 14;
    ring_glyph.descent = 2;
    ring_glyph.bitmap_size = 196;
    for (y = 0; y < 14; ++y)
        for (x = 0; x < 14; ++x) {
            const int dx = 2 * x - 13, dy = 2 * y - 13;
            const int d2 = dx * dx + dy * dy;
            const int off = d2 > 121 ? d2 - 121 : 121 - d2; /* distance from the ring */
            ring_glyph.bitmap[y * 14 + x] = (uint8_t)(off >= 80 ? 255 : off * 255 / 80);
        }
    f.bits_per_pixel = 8;
    f.count = 1;
    f.lookup = ring_lookup;
    f.characters = &ring_glyph;
    return f;
}

/* ---- drawing ------------------------------------------------------------ */

static void span(veltrane_bitmap *canvas, int32_t x1, int32_t x2, int32_t y, uint32_t color) {
    int32_t x;
    for (x = x1; x <= x2; ++x) veltrane_set_pixel(canvas, x, y, color);
}

static void box_outline(veltrane_bitmap *canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint32_t color) {
    int32_t y;
    span(canvas, x1, x2, y1, color);
    span(canvas, x1, x2, y2, color);
    for (y = y1 + 1; y < y2; ++y) {
        veltrane_set_pixel(canvas, x1, y, color);
        veltrane_set_pixel(canvas, x2, y, color);
    }
}

static void box_fill(veltrane_bitmap *canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     uint32_t color) {
    int32_t y;
    for (y = y1; y <= y2; ++y) span(canvas, x1, x2, y, color);
}

void demo_text(veltrane_bitmap *canvas, int32_t x0, int32_t y0) {
    const veltrane_font letters = make_letters();
    const veltrane_font soft = make_soft_shapes();
    const enhanced_font unicode = make_unicode();
    const enhanced_font ring = make_ring();
    static const uint32_t line[] = {'T', 'y', 'p', 'e', ' ', 't', 'e', 'x', 't', ' ',
                                    0x2665, ' ', 0x00E9, 0};
    static const uint32_t marks[] = {0x25CB, 0x25CB, 0x25CB, 0};
    const char *words[3] = {"LEFT", "CENTRE", "RIGHT"};
    const uint32_t ink = 0x202830FFu;
    int32_t i, a;

    /* A string of fixed cells; the space is not in the font and keeps its cell. */
    veltrane_draw_string(canvas, &letters, "HELLO WORLD", x0 + 16, y0 + 14, ink);

    /* Aligned in boxes: start and top, centre, end and bottom. */
    for (i = 0; i < 3; ++i) {
        const int32_t bx = x0 + 16 + i * 152, by = y0 + 44;
        box_outline(canvas, bx, by, bx + 143, by + 55, 0x9098A0FFu);
        veltrane_draw_string_aligned(canvas, &letters, words[i], bx, by, bx + 144, by + 56, i, i,
                                     0x1050A0FFu);
    }

    /* Translucent ink over colour bars: every inked pixel blended once. */
    box_fill(canvas, x0 + 16, y0 + 116, x0 + 95, y0 + 147, 0xE04030FFu);
    box_fill(canvas, x0 + 96, y0 + 116, x0 + 175, y0 + 147, 0x40B040FFu);
    box_fill(canvas, x0 + 176, y0 + 116, x0 + 255, y0 + 147, 0xF0D020FFu);
    veltrane_draw_string_aligned(canvas, &letters, "TRANSLUCENT", x0 + 16, y0 + 116, x0 + 256,
                                 y0 + 148, 1, 1, 0x101080A0u);

    /* One byte per pixel: glyph bytes set the alpha, the caller's is ignored. */
    for (i = 0; i < 5; ++i)
        veltrane_draw_char(canvas, &soft, 'o', x0 + 280 + i * 18, y0 + 124,
                           0xC0203000u + (uint32_t)i * 0x00283000u);
    veltrane_draw_string(canvas, &soft, ">>>>>>>>>", x0 + 280, y0 + 144, 0x2040C0FFu);

    /* Unicode text on one baseline (the grey row is the last row above it); the smiling
     * face is not in the font and shows the replacement glyph. */
    a = 16; /* the line's ascent: the accented e stands 16 rows above it */
    span(canvas, x0 + 16, x0 + 463, y0 + 190 + a - 1, 0xD0D0D0FFu);
    enhanced_draw_string(canvas, &unicode, line, x0 + 16, y0 + 190, ink);
    {
        const uint32_t odd[] = {'T', 'e', 'x', 't', ' ', 0x1F600, 0};
        enhanced_draw_string(canvas, &unicode, odd, x0 + 16, y0 + 222, 0xA02020FFu);
    }

    /* Unicode text centred in a box, and byte-per-pixel rings at the box's end. */
    box_outline(canvas, x0 + 16, y0 + 256, x0 + 463, y0 + 303, 0x9098A0FFu);
    enhanced_draw_string_aligned(canvas, &unicode, line, x0 + 16, y0 + 256, x0 + 464, y0 + 304,
                                 1, 1, 0x106030FFu);
    enhanced_draw_string_aligned(canvas, &ring, marks, x0 + 16, y0 + 256, x0 + 460, y0 + 304, 2,
                                 1, 0x8030A0FFu);

    /* The built-in fonts: a fixed-cell Ubuntu Mono, its Unicode sibling and
     * the library's own proportional pixel font. */
    {
        static const uint32_t greeting[] = {'G', 'r', 0xFC, 0xDF, 'e', ' ', 0x2192, ' ',
                                            0x41F, 0x440, 0x438, 0x432, 0x435, 0x442, ' ',
                                            0x20AC, 0};
        veltrane_draw_string(canvas, &ubuntu_mono_12pt, "ubuntu_mono_12pt", x0 + 200, y0 + 8,
                             0x1050A0FFu);
        enhanced_draw_string(canvas, &veltrane_default, greeting, x0 + 200, y0 + 24, ink);
        enhanced_draw_string(canvas, &ubuntu_mono_e_16pt, greeting, x0 + 150, y0 + 218,
                             0x106030FFu);
    }
}
