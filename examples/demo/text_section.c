/* The text section of the demo picture: fixed-cell and Unicode text in small
 * fonts drawn here as pixel art and encoded at start-up, in both glyph
 * encodings. */
#include <string.h>

#include "demo.h"

/* ---- pixel art ---------------------------------------------------------- */

/* Capital letters, 5 x 7, '#' for ink. */
typedef struct {
    char c;
    const char* rows[7];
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
    const char* rows[9];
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

static int art_ink(const char* const* rows, int art_w, int art_h, int x, int y) {
    return x < art_w && y < art_h && rows[y][x] == '#';
}

/* Packs the art, each art pixel scale x scale, into a continuous bit stream
 * of a w x h glyph (most significant bit first, rows unpadded). */
static void pack_glyph(uint8_t* out, int w, int h, const char* const* rows, int art_w, int art_h,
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
        const unicode_art* a = &UNICODE_GLYPHS[i];
        enhanced_font_character* g = &unicode_glyphs[i];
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

void demo_text(veltrane_bitmap* canvas, int32_t x0, int32_t y0) {
    const veltrane_font letters = make_letters();
    const veltrane_font soft = make_soft_shapes();
    const enhanced_font unicode = make_unicode();
    const enhanced_font ring = make_ring();
    static const uint32_t line[] = {'T', 'y', 'p', 'e',    ' ', 't',    'e',
                                    'x', 't', ' ', 0x2665, ' ', 0x00E9, 0};
    static const uint32_t marks[] = {0x25CB, 0x25CB, 0x25CB, 0};
    static const char* const words[3] = {"LEFT", "CENTRE", "RIGHT"};
    static const int32_t align[3] = {VELTRANE_ALIGN_LEFT, VELTRANE_ALIGN_CENTRE,
                                     VELTRANE_ALIGN_RIGHT};
    static const int32_t valign[3] = {VELTRANE_ALIGN_TOP, VELTRANE_ALIGN_CENTRE,
                                      VELTRANE_ALIGN_BOTTOM};
    const uint32_t ink = VELTRANE_RGB(32, 40, 48);
    const uint32_t frame = VELTRANE_RGB(144, 152, 160);
    const uint32_t blue = VELTRANE_RGB(16, 80, 160);
    int32_t i, baseline;

    /* A string of fixed cells; the space is not in the font and keeps its cell. */
    veltrane_draw_string(canvas, &letters, "HELLO WORLD", x0 + 16, y0 + 14, ink);

    /* Aligned in boxes: start and top, centre, end and bottom. Each string is
     * placed in the frame's inside, 4 pixels in, so no label touches it. */
    for (i = 0; i < 3; ++i) {
        const int32_t bx = x0 + 16 + i * 152, by = y0 + 44;
        veltrane_draw_rectangle(canvas, bx, by, bx + 143, by + 55, frame);
        veltrane_draw_string_aligned(canvas, &letters, words[i], bx + 4, by + 4, bx + 140, by + 52,
                                     align[i], valign[i], blue);
    }

    /* Translucent ink over colour bars: every inked pixel blended once. */
    veltrane_fill_rectangle(canvas, x0 + 16, y0 + 116, x0 + 95, y0 + 147,
                            VELTRANE_RGB(224, 64, 48));
    veltrane_fill_rectangle(canvas, x0 + 96, y0 + 116, x0 + 175, y0 + 147,
                            VELTRANE_RGB(64, 176, 64));
    veltrane_fill_rectangle(canvas, x0 + 176, y0 + 116, x0 + 255, y0 + 147,
                            VELTRANE_RGB(240, 208, 32));
    veltrane_draw_string_aligned(canvas, &letters, "TRANSLUCENT", x0 + 16, y0 + 116, x0 + 256,
                                 y0 + 148, VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_CENTRE,
                                 VELTRANE_RGBA(16, 16, 128, 160));

    /* One byte per pixel: glyph bytes set the alpha, the caller's is ignored. */
    for (i = 0; i < 5; ++i)
        veltrane_draw_char(canvas, &soft, 'o', x0 + 280 + i * 18, y0 + 124,
                           VELTRANE_RGBA(192, 32 + 40 * i, 48 + 48 * i, 0));
    veltrane_draw_string(canvas, &soft, ">>>>>>>>>", x0 + 280, y0 + 144, VELTRANE_RGB(32, 64, 192));

    /* Unicode text on one baseline (the grey line is the last row above it): the
     * font's metrics give the baseline, and strings of any letters stand on it. */
    baseline = y0 + 190 + enhanced_get_font_metrics(&unicode).ascent;
    veltrane_draw_line(canvas, x0 + 16, baseline - 1, x0 + 463, baseline - 1,
                       VELTRANE_RGB(208, 208, 208));
    enhanced_draw_string_baseline(canvas, &unicode, line, x0 + 16, baseline, ink);
    {
        /* U+1F600 is not in this font: the box is its replacement glyph, on purpose. */
        static const uint32_t odd[] = {'T', 'e', 'x', 't', ' ', 0x1F600, 0};
        enhanced_draw_string(canvas, &unicode, odd, x0 + 16, y0 + 222, VELTRANE_RGB(160, 32, 32));
        veltrane_draw_string(canvas, &ubuntu_mono_12pt, "<- U+1F600 is not in the font:", x0 + 80,
                             y0 + 222, VELTRANE_RGB(160, 32, 32));
        veltrane_draw_string(canvas, &ubuntu_mono_12pt, "   its replacement glyph", x0 + 80,
                             y0 + 235, VELTRANE_RGB(160, 32, 32));
    }

    /* Unicode text centred in a box, and byte-per-pixel rings at the box's end. */
    veltrane_draw_rectangle(canvas, x0 + 16, y0 + 256, x0 + 463, y0 + 303, frame);
    enhanced_draw_string_aligned(canvas, &unicode, line, x0 + 16, y0 + 256, x0 + 464, y0 + 304,
                                 VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_CENTRE,
                                 VELTRANE_RGB(16, 96, 48));
    enhanced_draw_string_aligned(canvas, &ring, marks, x0 + 16, y0 + 256, x0 + 460, y0 + 304,
                                 VELTRANE_ALIGN_RIGHT, VELTRANE_ALIGN_CENTRE,
                                 VELTRANE_RGB(128, 48, 160));

    /* The built-in fonts: a fixed-cell Ubuntu Mono, its Unicode sibling (from
     * UTF-8) and the library's own proportional pixel font. The arrow is only
     * in the pixel font. */
    veltrane_draw_string(canvas, &ubuntu_mono_12pt, "ubuntu_mono_12pt", x0 + 200, y0 + 8, blue);
    enhanced_draw_utf8(canvas, &veltrane_default,
                       "Gr\xC3\xBC\xC3\x9F"
                       "e \xE2\x86\x92 "
                       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC",
                       x0 + 200, y0 + 24, ink);
    enhanced_draw_utf8(canvas, &ubuntu_mono_e_16pt,
                       "Gr\xC3\xBC\xC3\x9F"
                       "e, \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xE2\x82\xAC",
                       x0 + 300, y0 + 218, VELTRANE_RGB(16, 96, 48));
}
