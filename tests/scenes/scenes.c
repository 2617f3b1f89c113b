/* A fixed batch of generated scenes, each drawn through the C interface into
 * a small canvas and printed as one line: the scene's number and a hash of
 * its whole BMP file. Every machine, compiler and set of flags must print the
 * same lines, so the output of a build is compared with that of the x86-64
 * build. The same file runs under Linux, under qemu-user and on bare metal
 * (printing through semihosting), so it needs nothing beyond printf.
 *
 * Each scene mixes every drawing call with random arguments: positions near
 * the canvas and far outside it (huge shapes take the wide error terms),
 * opaque, translucent and invisible colours, odd widths. */
#include <stdint.h>
#include <stdio.h>

#include "veltrane/graphics.h"

#define SCENES 1600
/* A second batch for the arcs, rings, rounded rectangles and icons, drawn
 * from its own seeds so that the first batch's lines stay as they were. */
#define SHAPE_SCENES 400
#define MAX_W 72
#define MAX_H 56
#define BUFFER_BYTES (54 + (MAX_W * 3 + 3) * MAX_H)

static uint8_t canvas_bytes[BUFFER_BYTES];
static uint8_t source_bytes[BUFFER_BYTES];

/* A small generator of 32-bit words (xorshift), the same everywhere. */
static uint32_t rng_state;

static uint32_t next(void) {
    uint32_t x = rng_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng_state = x;
    return x;
}

static int32_t below(int32_t n) { return (int32_t)(next() % (uint32_t)n); }

/* A coordinate: mostly on or near the canvas, sometimes anywhere in the
 * 32-bit plane or at its edges. */
static int32_t coord(int32_t size) {
    switch (below(10)) {
        case 0: return (int32_t)next();
        case 1: return below(2) ? INT32_MAX - below(3) : INT32_MIN + below(3);
        case 2: return below(2000) - 1000;
        default: return below(size + 20) - 10;
    }
}

/* A coordinate for outlines, whose walks may step through every point
 * of their path: far enough out for the wide error terms (boxes beyond
 * 2^18), near enough that the walk stays short. */
static int32_t near_coord(int32_t size) {
    return below(4) ? coord(size) % 2000 : below(600000) - 300000;
}

static int32_t extent(void) {
    switch (below(8)) {
        case 0: return (int32_t)(next() >> 1);
        case 1: return below(100000);
        default: return below(40);
    }
}

static uint32_t color(void) {
    uint32_t rgb = next() & 0xFFFFFF00u;
    switch (below(5)) {
        case 0: return rgb | 0xFFu;
        case 1: return rgb;
        case 2: return rgb | (uint32_t)(1 + below(3));
        default: return rgb | (next() & 0xFFu);
    }
}

static float width(void) {
    static const float odd[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.75f, 0.9999f, 12.5f, 1e6f, -2.0f};
    if (below(2)) return odd[below(10)];
    return (float)below(2000) / 97.0f;
}

static const uint32_t text32[] = {'V', 0xE9, 'l', 0x3A9, 0x20AC, '!', 0x2603, 'g', 0};

/* The arguments are drawn one statement at a time: the order in which a
 * call's arguments are evaluated differs between compilers. */
static void draw_one(veltrane_bitmap* b, veltrane_bitmap* src, int32_t w, int32_t h) {
    const int32_t kind = below(20);
    const int32_t x1 = coord(w), y1 = coord(h), x2 = coord(w), y2 = coord(h);
    const int32_t x3 = coord(w), y3 = coord(h);
    const int32_t nx1 = near_coord(w), ny1 = near_coord(h), nx2 = near_coord(w),
                  ny2 = near_coord(h);
    const int32_t r = extent(), n = below(9) - 1, cw = below(w + 4), ch = below(h + 4);
    const int32_t which = below(2), ha = below(3), va = below(3);
    const float lw = width();
    const uint32_t c = color(), c2 = color();
    switch (kind) {
        case 0: veltrane_set_pixel(b, x1, y1, c); break;
        case 1: veltrane_bitmap_clear(b, c); break;
        case 2: veltrane_draw_line(b, x1, y1, x2, y2, c); break;
        case 3:
        case 4: veltrane_draw_aa_line(b, x1, y1, x2, y2, c); break;
        case 5: veltrane_draw_thick_line(b, x1, y1, x2, y2, lw, c); break;
        case 6:
        case 7: veltrane_draw_thick_aa_line(b, x1, y1, x2, y2, lw, c); break;
        case 8: veltrane_draw_circle(b, nx1, ny1, r % 600000, c); break;
        case 9: veltrane_fill_circle(b, x1, y1, r, c); break;
        case 10: veltrane_draw_ellipse(b, nx1, ny1, nx2, ny2, c); break;
        case 11: veltrane_fill_ellipse(b, x1, y1, x2, y2, c); break;
        case 12: veltrane_draw_rectangle(b, x1, y1, x2, y2, c); break;
        case 13: veltrane_draw_thick_rectangle(b, x1, y1, x2, y2, n, c); break;
        case 14: veltrane_fill_rectangle(b, x1, y1, x2, y2, c); break;
        case 15:
            veltrane_draw_string(b, which ? &ubuntu_mono_12pt : &ubuntu_mono_30pt_aa, "Ag#~\xE9",
                                 x1, y1, c);
            break;
        case 16:
            veltrane_draw_string_aligned(b, &ubuntu_mono_16pt, "mid", x1, y1, x2, y2, ha, va, c);
            break;
        case 17:
            enhanced_draw_string(b, which ? &veltrane_default : &ubuntu_mono_e_12pt, text32, x1, y1,
                                 c);
            break;
        case 18: veltrane_bitmap_copy(which ? src : b, b, x1, y1, x3, y3, cw, ch); break;
        default:
            /* The blend itself, stored where the hash sees it. */
            veltrane_set_pixel(b, x1 % w, y1 % h, veltrane_color_blend(c, c2 | 0xFFu) | 0xFFu);
            break;
    }
}

/* Directions: small vectors, the axes, and the 32-bit extremes. */
static int32_t direction(void) {
    switch (below(6)) {
        case 0: return below(2) ? INT32_MAX : INT32_MIN;
        case 1: return 0;
        default: return below(19) - 9;
    }
}

static void draw_shape(veltrane_bitmap* b, veltrane_bitmap* src, int32_t w, int32_t h) {
    static uint8_t mask[16 * 12];
    const int32_t kind = below(8);
    const int32_t x1 = coord(w), y1 = coord(h), x2 = coord(w), y2 = coord(h);
    const int32_t r1 = below(3) ? below(50) - 5 : extent(),
                  r2 = below(3) ? below(50) - 5 : extent();
    const int32_t sx = direction(), sy = direction(), ex = direction(), ey = direction();
    const int32_t mw = below(17), mh = below(13), t = below(12) - 1, alpha = below(300) - 20;
    const uint32_t c = color();
    int32_t i;
    for (i = 0; i < 16 * 12; ++i) mask[i] = (uint8_t)next();
    switch (kind) {
        case 0: veltrane_draw_arc(b, x1, y1, r1 % 600000, sx, sy, ex, ey, c); break;
        case 1: veltrane_draw_thick_arc(b, x1, y1, r1, t, sx, sy, ex, ey, c); break;
        case 2: veltrane_fill_ring(b, x1, y1, r1, r2, c); break;
        case 3: veltrane_fill_ring_sector(b, x1, y1, r1, r2, sx, sy, ex, ey, c); break;
        case 4: veltrane_draw_rounded_rectangle(b, x1, y1, x2, y2, r1, t, c); break;
        case 5: veltrane_fill_rounded_rectangle(b, x1, y1, x2, y2, r1, c); break;
        case 6:
            veltrane_draw_alpha_mask(b, x1 % (w + 20), y1 % (h + 20), mask, mw, mh, 16, c);
            break;
        default: veltrane_bitmap_blend(below(2) ? src : b, b, x1, y1, x2, y2, r1, r2, alpha); break;
    }
}

/* One polyline, polygon or triangle through up to eight points, near the
 * canvas or far from it. */
static void draw_path(veltrane_bitmap* b, int32_t w, int32_t h) {
    int32_t xy[16];
    const int32_t kind = below(6), n = 1 + below(8);
    int32_t i;
    float lw;
    uint32_t c;
    for (i = 0; i < n; ++i) {
        xy[2 * i] = coord(w);
        xy[2 * i + 1] = coord(h);
    }
    lw = width();
    c = color();
    switch (kind) {
        case 0: veltrane_draw_polyline(b, xy, n, c); break;
        case 1: veltrane_draw_aa_polyline(b, xy, n, c); break;
        case 2: veltrane_draw_thick_polyline(b, xy, n, lw, c); break;
        case 3: veltrane_fill_polygon(b, xy, n, below(2), c); break;
        case 4: veltrane_draw_thick_aa_polyline(b, xy, n, lw, c); break;
        default:
            xy[2] = coord(w);
            xy[3] = coord(h);
            xy[4] = coord(w);
            xy[5] = coord(h);
            veltrane_fill_triangle(b, xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], c);
            break;
    }
}

/* 64-bit FNV-1a over the bytes, in two 32-bit halves so that any printf
 * prints it. */
static void hash(const uint8_t* p, size_t n, uint32_t* hi, uint32_t* lo) {
    uint64_t h = 0xCBF29CE484222325u;
    size_t i;
    for (i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3u;
    *hi = (uint32_t)(h >> 32);
    *lo = (uint32_t)h;
}

int main(void) {
    int scene;
    for (scene = 0; scene < SCENES; ++scene) {
        veltrane_bitmap b, src;
        int32_t w, h, ops, i;
        uint32_t hi, lo;
        rng_state = 0x9E3779B9u ^ (uint32_t)scene * 2654435761u;
        if (rng_state == 0) rng_state = 1;
        w = 1 + below(MAX_W);
        h = 1 + below(MAX_H);
        veltrane_bitmap_init(&src, source_bytes, h, w);
        veltrane_draw_aa_line(&src, 0, 0, h, w, 0x336699C0u);
        veltrane_fill_circle(&src, h / 2, w / 3, w / 2, 0xC0306080u);
        veltrane_bitmap_init(&b, canvas_bytes, w, h);
        ops = 1 + below(14);
        for (i = 0; i < ops; ++i) draw_one(&b, &src, w, h);
        draw_path(&b, w, h);
        hash(b.buffer, (size_t)b.file_size, &hi, &lo);
        printf("%04d %08lx%08lx\n", scene, (unsigned long)hi, (unsigned long)lo);
    }
    for (scene = 0; scene < SHAPE_SCENES; ++scene) {
        veltrane_bitmap b, src;
        int32_t w, h, ops, i;
        uint32_t hi, lo;
        rng_state = 0x85EBCA6Bu ^ (uint32_t)scene * 2246822519u;
        if (rng_state == 0) rng_state = 1;
        w = 1 + below(MAX_W);
        h = 1 + below(MAX_H);
        veltrane_bitmap_init(&src, source_bytes, h, w);
        veltrane_fill_circle(&src, h / 2, w / 3, w / 2, 0xC0306080u);
        veltrane_bitmap_init(&b, canvas_bytes, w, h);
        veltrane_draw_aa_line(&b, 0, 0, w, h, 0x336699C0u);
        ops = 1 + below(10);
        for (i = 0; i < ops; ++i) draw_shape(&b, &src, w, h);
        hash(b.buffer, (size_t)b.file_size, &hi, &lo);
        printf("%04d %08lx%08lx\n", SCENES + scene, (unsigned long)hi, (unsigned long)lo);
    }
    printf("scenes: %d\n", SCENES + SHAPE_SCENES);
    return 0;
}
