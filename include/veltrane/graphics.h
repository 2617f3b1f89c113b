/**
 * @file graphics.h
 * @brief libveltrane-graphics: exact, dependency-free raster graphics into a
 * caller-owned buffer that always holds a complete 24-bit BMP file.
 *
 * The whole public interface lives in this one header. It compiles as C99
 * and as C++; every function has C linkage. The library allocates nothing,
 * opens no files and keeps no global state: every call reads its arguments,
 * changes only the canvas it is given and returns. It links from C with
 * `-lm` alone (no C++ runtime).
 *
 * Colours are 32-bit words laid out as 0xRRGGBBAA (alpha 255 is opaque);
 * write them with VELTRANE_RGB() and VELTRANE_RGBA(). Coordinates are signed
 * 32-bit pixel positions, origin at the top-left pixel, x to the right, y
 * downwards. Whatever falls off the canvas is dropped pixel by pixel.
 *
 * @par The pixel layout, for sending pixels to a display
 * The canvas is a BMP file: 54 header bytes, then veltrane_bitmap::pixels.
 * Rows are stored bottom-up: the top row of the image (y = 0) is the last
 * row in memory, at pixels + (height - 1) * row_size. Each pixel is three
 * bytes in the order blue, green, red (no alpha is stored); each row is
 * padded to row_size bytes, a multiple of 4, and the padding bytes (0xFF)
 * are never written. So pixel (x, y) starts at
 * pixels + (height - 1 - y) * row_size + 3 * x. veltrane_bitmap_export()
 * copies a rectangle out top-down in a display's format (RGB565, RGB888,
 * 1-bit rows and others) instead.
 *
 * @par Things that surprise
 * - A six-digit 0xRRGGBB is not a colour: it reads as 0x00RRGGBB, whose blue
 *   byte is taken for alpha, so 0xFF0000 draws nothing. Use VELTRANE_RGB().
 * - veltrane_fill_ellipse() takes the centre and the lower right corner of
 *   the bounding box; veltrane_draw_ellipse() takes two opposite corners of
 *   the box.
 * - Rectangles include both corners: (0, 0)-(9, 9) is 10 x 10 pixels. The
 *   boxes of the *_aligned text functions are half-open for placement: a
 *   string right-aligned in x1..x2 ends its pen at x2, so its last ink
 *   column is x2 - 1 (x2 - 2 for enhanced fonts, whose pen steps over a
 *   one-pixel gap after each glyph).
 * - Anti-aliased lines, veltrane_draw_aa_line() and
 *   veltrane_draw_thick_aa_line(), and fonts of one byte per pixel take each
 *   pixel's alpha from its coverage: the colour's own alpha is ignored.
 * - Polygons and triangles are not boxes: a pixel is filled when its centre
 *   lies inside, and a centre on the right or bottom edge is outside, so the
 *   triangle (0, 0), (4, 0), (0, 4) leaves out (4, 0) and (0, 4), and
 *   shapes that share an edge never fill its pixels twice.
 * - A character a fixed-cell font lacks draws nothing but keeps its cell. A
 *   code point an enhanced font lacks draws the font's glyph for code point
 *   0 (in the built-in fonts only veltrane_default has one, a hollow box);
 *   in a font without one it draws nothing and does not move the pen.
 *
 * @par Example
 * @code
 * size_t size = veltrane_bitmap_size(320, 200);
 * uint8_t *buffer = malloc(size);
 * veltrane_bitmap img;
 * veltrane_bitmap_init(&img, buffer, 320, 200);
 * veltrane_fill_circle(&img, 160, 100, 60, VELTRANE_RGB(220, 60, 40));
 * fwrite(img.buffer, 1, (size_t)img.file_size, stdout);
 * @endcode
 *
 * In C++11 and later, the code-point functions also take `const char32_t *`,
 * so U"..." literals need no cast.
 */
#ifndef VELTRANE_GRAPHICS_H
#define VELTRANE_GRAPHICS_H

#include <stddef.h>
#include <stdint.h>

/** @cond */
#if defined(_WIN32) && defined(VELTRANE_SHARED)
#  if defined(VELTRANE_BUILDING)
#    define VELTRANE_API __declspec(dllexport)
#  else
#    define VELTRANE_API __declspec(dllimport)
#  endif
#elif defined(__GNUC__) || defined(__clang__)
#  define VELTRANE_API __attribute__((visibility("default")))
#else
#  define VELTRANE_API
#endif
/** @endcond */

/* ------------------------------------------------------------------------
 * Colours and alignment codes
 * ---------------------------------------------------------------------- */

/** An opaque colour word from its red, green and blue bytes (0-255 each,
 * higher bits dropped); a constant expression. A six-digit 0xRRGGBB is not a
 * colour: it reads as 0x00RRGGBB, whose blue byte is taken for alpha, so
 * 0xFF0000 draws nothing at all. */
#define VELTRANE_RGB(r, g, b) VELTRANE_RGBA(r, g, b, 0xFFu)

/* Laid out by hand: a formatter takes (uint32_t)(r) & for a cast of &0xFFu. */
/* clang-format off */
/** A colour word with its own alpha byte: 255 is opaque, 0 draws nothing,
 * anything between is blended over what is already there. */
#define VELTRANE_RGBA(r, g, b, a)                                          \
    ((((uint32_t)(r) & 0xFFu) << 24) | (((uint32_t)(g) & 0xFFu) << 16) | \
     (((uint32_t)(b) & 0xFFu) << 8) | ((uint32_t)(a) & 0xFFu))
/* clang-format on */

/* Where the *_aligned text functions place a string in their box: halign
 * takes LEFT, CENTRE or RIGHT, valign TOP, CENTRE or BOTTOM (any other
 * value counts as LEFT or TOP). */
#define VELTRANE_ALIGN_LEFT   0 /**< halign: start at x1 (any unknown code too) */
#define VELTRANE_ALIGN_TOP    0 /**< valign: top row at y1 (any unknown code too) */
#define VELTRANE_ALIGN_CENTRE 1 /**< halign or valign: centred in the box */
#define VELTRANE_ALIGN_CENTER 1 /**< the same as VELTRANE_ALIGN_CENTRE */
#define VELTRANE_ALIGN_RIGHT  2 /**< halign: the pen ends at x2 */
#define VELTRANE_ALIGN_BOTTOM 2 /**< valign: the lowest row just above y2 */

/** What the UTF-8 text functions draw for a malformed sequence. */
#define VELTRANE_REPLACEMENT_CHARACTER 0xFFFDu

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Records
 * ---------------------------------------------------------------------- */

/** A canvas: the caller's buffer holding a BMP file, and where its pixels
 * are. Filled in by veltrane_bitmap_init; the finished image is the
 * file_size bytes from buffer. */
typedef struct veltrane_bitmap {
    uint8_t *buffer;         /**< first byte of the BMP file */
    uint8_t *pixels;         /**< first byte of the pixel data: buffer + 54 */
    int32_t width;           /**< pixels per row */
    int32_t height;          /**< number of rows */
    int32_t pixel_data_size; /**< row_size * height */
    int32_t file_size;       /**< pixel_data_size + 54 */
    int32_t row_size;        /**< bytes per stored row, a multiple of 4 */
} veltrane_bitmap;

/** A fixed-cell font: every glyph fills a width x height cell and the pen
 * advances by width per byte. bits_per_pixel 1 packs pixels as one
 * continuous bit stream (most significant bit first, rows unpadded); any
 * other value stores one byte per pixel holding the background share
 * (255 = no ink). */
typedef struct veltrane_font {
    int32_t width;           /**< cell width in pixels; the pen's step */
    int32_t height;          /**< cell height in pixels */
    uint32_t bits_per_pixel; /**< 1 = packed bits, else one byte per pixel */
    int32_t count;           /**< number of glyphs */
    int32_t glyph_size;      /**< bytes per glyph in data */
    const uint8_t *lookup;   /**< byte i is the character glyph i draws */
    const uint8_t *data;     /**< glyph i begins at i * glyph_size */
} veltrane_font;

/** One glyph of an enhanced (Unicode) font: a fixed 208-byte record. */
typedef struct enhanced_font_character {
    uint8_t width;        /**< pixels; the pen advances by width + 1 */
    uint8_t height;       /**< pixels, all rows */
    uint8_t descent;      /**< bottom rows that hang below the baseline */
    uint8_t reserved;     /**< not read by the text functions */
    uint32_t bitmap_size; /**< bytes of bitmap in use, for font producers */
    uint8_t bitmap[200];  /**< pixels in the font's encoding */
} enhanced_font_character;

/** An enhanced font: glyphs found by 32-bit code point. The glyph of code
 * point 0, when listed, replaces every code point the font lacks. */
typedef struct enhanced_font {
    uint32_t bits_per_pixel;                   /**< 1 = packed bits, else bytes */
    int32_t count;                             /**< number of glyphs */
    const int32_t *lookup;                     /**< code point of glyph i */
    const enhanced_font_character *characters; /**< glyph i is record i */
} enhanced_font;

/* ------------------------------------------------------------------------
 * Colour and canvas
 * ---------------------------------------------------------------------- */

/** Lays the foreground colour over the background colour with exact
 * single-precision alpha blending; the result is opaque unless the
 * foreground's alpha is 0, which returns the background unchanged.
 * @param foreground the colour laid over
 * @param background the colour beneath (its alpha is ignored)
 * @return the blended colour */
VELTRANE_API uint32_t veltrane_color_blend(uint32_t foreground, uint32_t background);

/** Turns buffer into a white BMP image of width x height pixels and fills in
 * the record. The buffer must hold at least 54 + row_size * height bytes
 * (row_size = ((width * 24 + 31) / 32) * 4). Negative sizes count as 0;
 * sizes whose file would not fit in 32 bits give an empty 0 x 0 canvas.
 * @param bitmap the record to fill in
 * @param buffer at least veltrane_bitmap_size(width, height) bytes
 * @param width pixels per row
 * @param height number of rows */
VELTRANE_API void veltrane_bitmap_init(veltrane_bitmap *bitmap, uint8_t *buffer, int32_t width,
                                       int32_t height);

/** The bytes a buffer needs for veltrane_bitmap_init with the same sizes:
 * 54 + row_size * height, by the same rules (negative sizes count as 0, and
 * sizes whose file would not fit in 32 bits give 54, the empty canvas).
 * @param width pixels per row
 * @param height number of rows
 * @return the buffer size in bytes */
VELTRANE_API size_t veltrane_bitmap_size(int32_t width, int32_t height);

/** Writes the fields of a 54-byte BMP header into buffer; bytes that are
 * always zero are left as they are (zero them first when used alone).
 * @param buffer at least 54 bytes
 * @param file_size the whole file in bytes
 * @param pixel_data_size the pixel bytes
 * @param width pixels per row
 * @param height number of rows */
VELTRANE_API void veltrane_bitmap_write_header(uint8_t *buffer, int32_t file_size,
                                               int32_t pixel_data_size, int32_t width,
                                               int32_t height);

/** Writes one pixel: opaque colours are stored, others blended over the
 * pixel already there. Positions off the canvas are ignored.
 * @param bitmap the canvas
 * @param x column
 * @param y row
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_set_pixel(veltrane_bitmap *bitmap, int32_t x, int32_t y, uint32_t color);

/** Reads one pixel as an opaque colour word; off the canvas it reads
 * 0xFFFFFFFF (opaque white).
 * @param bitmap the canvas
 * @param x column
 * @param y row
 * @return the pixel as 0xRRGGBBFF */
VELTRANE_API uint32_t veltrane_get_pixel(const veltrane_bitmap *bitmap, int32_t x, int32_t y);

/** Writes every pixel with the colour, row by row: an opaque colour replaces
 * the image, a translucent one tints it. Row padding is never touched.
 * @param bitmap the canvas
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_bitmap_clear(&img, VELTRANE_RGB(255, 255, 255));
 * veltrane_bitmap_clear(&img, VELTRANE_RGBA(0, 0, 0, 64));
 * @endcode */
VELTRANE_API void veltrane_bitmap_clear(veltrane_bitmap *bitmap, uint32_t color);

/** Copies a width x height region column by column, each column top to
 * bottom, reading each place just before its counterpart is written.
 * Places off the source read as white. Source and destination may be the
 * same canvas; overlapping regions are a true copy only when the
 * destination lies to the left, or in the same columns and higher.
 * @param source the canvas read
 * @param destination the canvas written (may be source)
 * @param source_x left column of the region in source
 * @param source_y top row of the region in source
 * @param destination_x left column in destination
 * @param destination_y top row in destination
 * @param width columns to copy
 * @param height rows to copy */
VELTRANE_API void veltrane_bitmap_copy(const veltrane_bitmap *source, veltrane_bitmap *destination,
                                       int32_t source_x, int32_t source_y, int32_t destination_x,
                                       int32_t destination_y, int32_t width, int32_t height);

/* ------------------------------------------------------------------------
 * Lines
 * ---------------------------------------------------------------------- */

/** A one-pixel line from (x1, y1) to (x2, y2), both ends included.
 * @param bitmap the canvas
 * @param x1 x of the first end
 * @param y1 y of the first end
 * @param x2 x of the second end
 * @param y2 y of the second end
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_line(veltrane_bitmap *bitmap, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, uint32_t color);

/** An anti-aliased one-pixel line; each pixel's alpha comes from its
 * distance to the ideal line, so the colour's own alpha is not used.
 * @param bitmap the canvas
 * @param x1 x of the first end
 * @param y1 y of the first end
 * @param x2 x of the second end
 * @param y2 y of the second end
 * @param color the colour; its alpha is ignored */
VELTRANE_API void veltrane_draw_aa_line(veltrane_bitmap *bitmap, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, uint32_t color);

/** A hard-edged line of the given width: the pixels of the anti-aliased
 * thick line whose coverage reaches 0.9, in the colour unchanged.
 * @param bitmap the canvas
 * @param x1 x of the first end
 * @param y1 y of the first end
 * @param x2 x of the second end
 * @param y2 y of the second end
 * @param line_width the width in pixels; any value, NaN and infinities included
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_thick_line(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                           int32_t x2, int32_t y2, float line_width,
                                           uint32_t color);

/** An anti-aliased line of the given width; each pixel's alpha comes from
 * its coverage, so the colour's own alpha is not used.
 * @param bitmap the canvas
 * @param x1 x of the first end
 * @param y1 y of the first end
 * @param x2 x of the second end
 * @param y2 y of the second end
 * @param line_width the width in pixels; any value, NaN and infinities included
 * @param color the colour; its alpha is ignored
 * @par Example
 * @code
 * veltrane_draw_line(&img, 0, 0, 99, 40, VELTRANE_RGB(0, 0, 0));
 * veltrane_draw_thick_aa_line(&img, 10, 90, 300, 20, 4.5f, VELTRANE_RGB(170, 34, 0));
 * @endcode */
VELTRANE_API void veltrane_draw_thick_aa_line(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2, float line_width,
                                              uint32_t color);

/* ------------------------------------------------------------------------
 * Circles, ellipses and rectangles
 * ---------------------------------------------------------------------- */

/** The one-pixel outline of the circle of the given radius around (cx, cy).
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param radius in pixels; a negative radius draws nothing
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_circle(veltrane_bitmap *bitmap, int32_t cx, int32_t cy,
                                       int32_t radius, uint32_t color);

/** The one-pixel outline of the ellipse fitted into the box with opposite
 * corners (x1, y1) and (x2, y2), given in either order.
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_ellipse(veltrane_bitmap *bitmap, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, uint32_t color);

/** Every point within the radius of (cx, cy): dx^2 + dy^2 <= radius^2.
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param radius in pixels; a negative radius draws nothing
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_fill_circle(veltrane_bitmap *bitmap, int32_t cx, int32_t cy,
                                       int32_t radius, uint32_t color);

/** The filled ellipse centred on (x1, y1) whose bounding box has its lower
 * right corner at (x2, y2).
 * @param bitmap the canvas
 * @param x1 x of the centre
 * @param y1 y of the centre
 * @param x2 x of the lower right corner of the box
 * @param y2 y of the lower right corner of the box
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_fill_ellipse(veltrane_bitmap *bitmap, int32_t x1, int32_t y1, int32_t x2,
                                        int32_t y2, uint32_t color);

/** The one-pixel outline of the rectangle with corners (x1, y1), (x2, y2).
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_rectangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                          int32_t x2, int32_t y2, uint32_t color);

/** A rectangle outline whose four bands grow inwards from the edges by the
 * given thickness; corners are plotted by two bands.
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param thickness width of each band in pixels
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_thick_rectangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2, int32_t thickness,
                                                uint32_t color);

/** Every pixel of the rectangle with corners (x1, y1), (x2, y2).
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_fill_circle(&img, 60, 60, 40, VELTRANE_RGBA(0, 102, 204, 128));
 * veltrane_draw_ellipse(&img, 120, 20, 200, 100, VELTRANE_RGB(102, 0, 102));
 * veltrane_fill_rectangle(&img, 10, 10, 49, 29, VELTRANE_RGB(255, 204, 0));
 * @endcode */
VELTRANE_API void veltrane_fill_rectangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                          int32_t x2, int32_t y2, uint32_t color);

/* ------------------------------------------------------------------------
 * Polylines, polygons and triangles
 *
 * Points come as an array of count x/y pairs of int32_t, x first:
 * {x0, y0, x1, y1, ...}. A count below 0 or above VELTRANE_MAX_POINTS, or a
 * NULL array, draws nothing. Every pixel is written at most once per call,
 * so a translucent colour blends once wherever the shape overlaps itself.
 * ---------------------------------------------------------------------- */

/** The most points a polyline or polygon call takes; more draw nothing. */
#define VELTRANE_MAX_POINTS 65536
/** Fill rule: a pixel is inside when the path winds round it an odd number
 * of times (any unknown rule too). */
#define VELTRANE_FILL_EVEN_ODD 0
/** Fill rule: a pixel is inside when the path winds round it at all. */
#define VELTRANE_FILL_NON_ZERO 1

/** The one-pixel polyline through the points: each segment's pixels are
 * those veltrane_draw_line plots for it, and every pixel of the whole
 * polyline is written once, joints and crossings included. One point draws
 * that pixel.
 * @param bitmap the canvas
 * @param points count x/y pairs
 * @param count the number of points
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_polyline(veltrane_bitmap *bitmap, const int32_t *points,
                                         int32_t count, uint32_t color);

/** The anti-aliased one-pixel polyline: each pixel veltrane_draw_aa_line
 * would plot for a segment is written once, with the largest alpha any
 * segment gives it; the colour's own alpha is not used.
 * @param bitmap the canvas
 * @param points count x/y pairs
 * @param count the number of points
 * @param color the colour; its alpha is ignored */
VELTRANE_API void veltrane_draw_aa_polyline(veltrane_bitmap *bitmap, const int32_t *points,
                                            int32_t count, uint32_t color);

/** A hard-edged polyline of the given width with round joins and ends: every
 * pixel whose centre lies within half the width of a segment, written once.
 * The width counts in 1/256 pixel, rounded to nearest; widths not above 0
 * (NaN included) draw nothing, widths above 2^20 draw as 2^20. Unlike
 * veltrane_draw_thick_line the band is centred on the path.
 * @param bitmap the canvas
 * @param points count x/y pairs
 * @param count the number of points
 * @param line_width the width in pixels
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * static const int32_t chart[8] = {10, 80, 40, 30, 70, 60, 110, 10};
 * veltrane_draw_thick_polyline(&img, chart, 4, 3.0f, VELTRANE_RGBA(0, 90, 200, 160));
 * @endcode */
VELTRANE_API void veltrane_draw_thick_polyline(veltrane_bitmap *bitmap, const int32_t *points,
                                               int32_t count, float line_width, uint32_t color);

/** An anti-aliased polyline of the given width: the band of
 * veltrane_draw_thick_polyline with its edge ramped over one pixel. A pixel
 * at distance d from the path gets alpha 255 * (width / 2 + 1/2 - d),
 * clamped to 0..255 and truncated, and is written once; the colour's own
 * alpha is not used. Widths as for veltrane_draw_thick_polyline.
 * @param bitmap the canvas
 * @param points count x/y pairs
 * @param count the number of points
 * @param line_width the width in pixels
 * @param color the colour; its alpha is ignored */
VELTRANE_API void veltrane_draw_thick_aa_polyline(veltrane_bitmap *bitmap, const int32_t *points,
                                                  int32_t count, float line_width, uint32_t color);

/** The filled polygon through the points, the last joined back to the first;
 * self-intersecting paths are allowed. Vertices lie on pixel centres; a
 * pixel is inside when its centre is, and a centre on the outline belongs
 * to the polygon only on a left or top edge, so polygons that share an edge
 * cover each of its pixels exactly once. Exact integer arithmetic.
 * @param bitmap the canvas
 * @param points count x/y pairs
 * @param count the number of points; fewer than 3 draw nothing
 * @param fill_rule VELTRANE_FILL_EVEN_ODD or VELTRANE_FILL_NON_ZERO
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_fill_polygon(veltrane_bitmap *bitmap, const int32_t *points,
                                        int32_t count, int32_t fill_rule, uint32_t color);

/** The filled triangle with the three corners, in either winding: the
 * polygon of the three points, so triangles sharing an edge tile.
 * @param bitmap the canvas
 * @param x1 x of the first corner
 * @param y1 y of the first corner
 * @param x2 x of the second corner
 * @param y2 y of the second corner
 * @param x3 x of the third corner
 * @param y3 y of the third corner
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * static const int32_t star[10] = {50, 0, 80, 90, 2, 34, 98, 34, 20, 90};
 * veltrane_fill_polygon(&img, star, 5, VELTRANE_FILL_NON_ZERO, VELTRANE_RGB(200, 40, 40));
 * veltrane_fill_triangle(&img, 0, 0, 40, 0, 0, 40, VELTRANE_RGBA(0, 0, 255, 128));
 * @endcode */
VELTRANE_API void veltrane_fill_triangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                         uint32_t color);

/* ------------------------------------------------------------------------
 * Arcs, rings and rounded rectangles
 *
 * Angles are integer direction vectors (dx, dy) from the centre, y down: a
 * range runs from the start direction, turning clockwise on the screen (from
 * +x towards +y), up to the end direction, start included and end left out,
 * so sectors sharing a direction cover each pixel once. Equal directions
 * give the whole turn; a zero vector gives nothing. The centre counts as
 * lying towards +x. Each pixel is plotted at most once per call.
 * ---------------------------------------------------------------------- */

/** The pixels of the circle outline of veltrane_draw_circle() whose
 * direction from the centre lies in the range; radius 0 is the centre.
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param radius the radius; negative draws nothing
 * @param start_dx x of the start direction
 * @param start_dy y of the start direction
 * @param end_dx x of the end direction
 * @param end_dy y of the end direction
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_draw_arc(&img, 50, 50, 30, 1, 0, 0, 1, VELTRANE_RGB(0, 0, 0));
 * @endcode */
VELTRANE_API void veltrane_draw_arc(veltrane_bitmap *bitmap, int32_t cx, int32_t cy, int32_t radius,
                                    int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                    int32_t end_dy, uint32_t color);

/** An arc thickness pixels wide: the ring sector of veltrane_fill_ring_sector()
 * from radius - (thickness - 1) / 2 out to thickness radii in all (at most
 * 2^31 - 1), its ends cut along the two directions.
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param radius the middle radius; negative draws nothing
 * @param thickness radii covered, 1 or more
 * @param start_dx x of the start direction
 * @param start_dy y of the start direction
 * @param end_dx x of the end direction
 * @param end_dy y of the end direction
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_thick_arc(veltrane_bitmap *bitmap, int32_t cx, int32_t cy,
                                          int32_t radius, int32_t thickness, int32_t start_dx,
                                          int32_t start_dy, int32_t end_dx, int32_t end_dy,
                                          uint32_t color);

/** The ring of the offsets (dx, dy) from the centre with
 * (inner - 1)^2 < dx^2 + dy^2 <= outer^2: the filled circle of radius outer
 * less that of radius inner - 1. Rings (a, b) and (b + 1, c) meet without
 * gap or overlap; (0, r) is veltrane_fill_circle(). Radii in either order;
 * a negative inner radius leaves no hole, the outer one is at most
 * 2^31 - 1.
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param inner_radius the smallest radius filled
 * @param outer_radius the largest radius filled
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_fill_ring(&img, 60, 60, 30, 40, VELTRANE_RGBA(0, 102, 204, 128));
 * @endcode */
VELTRANE_API void veltrane_fill_ring(veltrane_bitmap *bitmap, int32_t cx, int32_t cy,
                                     int32_t inner_radius, int32_t outer_radius, uint32_t color);

/** The pixels of veltrane_fill_ring() whose direction lies in the range.
 * @param bitmap the canvas
 * @param cx x of the centre
 * @param cy y of the centre
 * @param inner_radius the smallest radius filled
 * @param outer_radius the largest radius filled
 * @param start_dx x of the start direction
 * @param start_dy y of the start direction
 * @param end_dx x of the end direction
 * @param end_dy y of the end direction
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_fill_ring_sector(veltrane_bitmap *bitmap, int32_t cx, int32_t cy,
                                            int32_t inner_radius, int32_t outer_radius,
                                            int32_t start_dx, int32_t start_dy, int32_t end_dx,
                                            int32_t end_dy, uint32_t color);

/** The outline of veltrane_fill_rounded_rectangle(): the shape less the
 * shape of the box moved in by thickness on every side with radius
 * max(radius - thickness, 0), so that filling that inner shape meets the
 * outline without gap or overlap. Every pixel once.
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param radius the corner radius, clamped as for the fill
 * @param thickness pixels inwards from the edge, 1 or more
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_rounded_rectangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                                  int32_t x2, int32_t y2, int32_t radius,
                                                  int32_t thickness, uint32_t color);

/** The rectangle with corners (x1, y1), (x2, y2) with its corners cut to
 * quarter circles: the pixels within radius of the box moved in by radius,
 * the radius clamped to 0 .. min(|x2 - x1|, |y2 - y1|) / 2.
 * @param bitmap the canvas
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param radius the corner radius
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_fill_rounded_rectangle(&img, 10, 10, 89, 39, 8, VELTRANE_RGB(0, 102, 204));
 * veltrane_draw_rounded_rectangle(&img, 10, 10, 89, 39, 8, 2, VELTRANE_RGB(0, 0, 0));
 * @endcode */
VELTRANE_API void veltrane_fill_rounded_rectangle(veltrane_bitmap *bitmap, int32_t x1, int32_t y1,
                                                  int32_t x2, int32_t y2, int32_t radius,
                                                  uint32_t color);

/* ------------------------------------------------------------------------
 * Icons
 * ---------------------------------------------------------------------- */

/** Draws an 8-bit alpha mask with its top-left at (x, y): mask byte m
 * plots the colour at alpha (m * A + 127) / 255, A the colour's own alpha;
 * for an opaque colour a byte m draws as an 8-bit glyph byte 255 - m. Only
 * the bytes of places on the canvas are read.
 * @param bitmap the canvas
 * @param x column of the mask's first byte
 * @param y row of the mask's first row
 * @param mask the bytes; NULL draws nothing
 * @param mask_width bytes used per row
 * @param mask_height rows
 * @param mask_stride bytes from one row to the next (may be negative)
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * static const uint8_t dot[9] = {64, 192, 64, 192, 255, 192, 64, 192, 64};
 * veltrane_draw_alpha_mask(&img, 10, 10, dot, 3, 3, 3, VELTRANE_RGB(200, 0, 0));
 * @endcode */
VELTRANE_API void veltrane_draw_alpha_mask(veltrane_bitmap *bitmap, int32_t x, int32_t y,
                                           const uint8_t *mask, int32_t mask_width,
                                           int32_t mask_height, int32_t mask_stride,
                                           uint32_t color);

/** Lays a width x height region of source over destination at a global
 * alpha (0-255, clamped): 255 copies, 0 changes nothing. Only places on
 * both canvases take part. The same canvas may be both: the rows and
 * columns go in the order that reads each place before it is overwritten.
 * @param source the canvas read
 * @param destination the canvas written (may be source)
 * @param source_x left column of the region in source
 * @param source_y top row of the region in source
 * @param destination_x left column in destination
 * @param destination_y top row in destination
 * @param width columns
 * @param height rows
 * @param alpha the global alpha, 0-255 */
VELTRANE_API void veltrane_bitmap_blend(const veltrane_bitmap *source, veltrane_bitmap *destination,
                                        int32_t source_x, int32_t source_y, int32_t destination_x,
                                        int32_t destination_y, int32_t width, int32_t height,
                                        int32_t alpha);

/* ------------------------------------------------------------------------
 * Fixed-cell text
 * ---------------------------------------------------------------------- */

/** The first glyph the font lists for the byte c, or NULL.
 * @param font the font
 * @param c the byte, matched by its value 0-255
 * @return the glyph bytes, or NULL */
VELTRANE_API const uint8_t *veltrane_font_char_lookup(const veltrane_font *font, char c);

/** Draws the glyph of c with its cell's top-left pixel at (x, y).
 * @param bitmap the canvas
 * @param font the font
 * @param c the byte
 * @param x left column of the cell
 * @param y top row of the cell
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_char(veltrane_bitmap *bitmap, const veltrane_font *font, char c,
                                     int32_t x, int32_t y, uint32_t color);

/** Draws a zero-terminated byte string, one cell per byte, from (x, y).
 * @param bitmap the canvas
 * @param font the font
 * @param text the byte string, ended by 0
 * @param x left column of the first cell
 * @param y top row of the cells
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void veltrane_draw_string(veltrane_bitmap *bitmap, const veltrane_font *font,
                                       const char *text, int32_t x, int32_t y, uint32_t color);

/** Draws a byte string placed in the box (x1, y1)-(x2, y2): halign 1 centre,
 * 2 right, else left; valign 1 centre, 2 bottom, else top.
 * @param bitmap the canvas
 * @param font the font
 * @param text the byte string, ended by 0
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param halign VELTRANE_ALIGN_LEFT, _CENTRE or _RIGHT
 * @param valign VELTRANE_ALIGN_TOP, _CENTRE or _BOTTOM
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * veltrane_draw_string_aligned(&img, &ubuntu_mono_16pt, "OK", 0, 0, 100, 30,
 *                              VELTRANE_ALIGN_CENTRE, VELTRANE_ALIGN_CENTRE,
 *                              VELTRANE_RGB(0, 0, 0));
 * @endcode */
VELTRANE_API void veltrane_draw_string_aligned(veltrane_bitmap *bitmap, const veltrane_font *font,
                                               const char *text, int32_t x1, int32_t y1, int32_t x2,
                                               int32_t y2, int32_t halign, int32_t valign,
                                               uint32_t color);

/** The distance the pen moves over the string: width per byte before the
 * terminating 0 (saturating at INT32_MAX); 0 when the cells are empty.
 * @param font the font
 * @param text the byte string, ended by 0
 * @return the width in pixels */
VELTRANE_API int32_t veltrane_get_string_width(const veltrane_font *font, const char *text);

/* ------------------------------------------------------------------------
 * Unicode text (enhanced fonts); strings are 32-bit code points ended by 0
 * ---------------------------------------------------------------------- */

/** The glyph of the code point, else the font's replacement glyph (code
 * point 0), else NULL.
 * @param font the font
 * @param code_point the code point
 * @return the glyph record, or NULL */
VELTRANE_API const enhanced_font_character *enhanced_get_font_character(const enhanced_font *font,
                                                                        uint32_t code_point);

/** The number of code units before the terminating 0.
 * @param text the code points, ended by 0
 * @return the number of units */
VELTRANE_API int32_t u_strlen32(const uint32_t *text);

/** The distance the pen moves over the string: width + 1 per glyph.
 * @param font the font
 * @param text the code points, ended by 0
 * @return the width in pixels */
VELTRANE_API int32_t enhanced_get_string_width(const enhanced_font *font, const uint32_t *text);

/** The largest ascent plus the largest descent of the string's glyphs.
 * @param font the font
 * @param text the code points, ended by 0
 * @return the height in pixels */
VELTRANE_API uint32_t enhanced_get_string_height(const enhanced_font *font, const uint32_t *text);

/** Draws one glyph with its own top-left pixel at (x, y).
 * @param bitmap the canvas
 * @param font the font
 * @param code_point the code point
 * @param x left column of the glyph
 * @param y top row of the glyph
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void enhanced_draw_char(veltrane_bitmap *bitmap, const enhanced_font *font,
                                     uint32_t code_point, int32_t x, int32_t y, uint32_t color);

/** Draws a string on one baseline with the top of the line at y.
 * @param bitmap the canvas
 * @param font the font
 * @param text the code points, ended by 0
 * @param x left column of the first glyph
 * @param y top row of the line
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void enhanced_draw_string(veltrane_bitmap *bitmap, const enhanced_font *font,
                                       const uint32_t *text, int32_t x, int32_t y, uint32_t color);

/** Draws a string placed in the box (x1, y1)-(x2, y2), aligned as in
 * veltrane_draw_string_aligned.
 * @param bitmap the canvas
 * @param font the font
 * @param text the code points, ended by 0
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param halign VELTRANE_ALIGN_LEFT, _CENTRE or _RIGHT
 * @param valign VELTRANE_ALIGN_TOP, _CENTRE or _BOTTOM
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void enhanced_draw_string_aligned(veltrane_bitmap *bitmap, const enhanced_font *font,
                                               const uint32_t *text, int32_t x1, int32_t y1,
                                               int32_t x2, int32_t y2, int32_t halign,
                                               int32_t valign, uint32_t color);

/** A font's vertical metrics, from all of its glyph records. Strings drawn
 * with enhanced_draw_string_baseline at one baseline share it whatever their
 * glyphs; baselines line_height apart keep lines from touching. */
typedef struct enhanced_font_metrics {
    int32_t ascent;      /**< largest rows above the baseline, never below 0 */
    int32_t descent;     /**< largest rows below it (glyph descent) */
    int32_t line_height; /**< ascent + descent + 1; 0 for a font of no glyphs */
} enhanced_font_metrics;

/** The metrics of every glyph the font lists (a count of 0 or less lists
 * none). It reads each record once: work it out once per font.
 * @param font the font
 * @return its metrics */
VELTRANE_API enhanced_font_metrics enhanced_get_font_metrics(const enhanced_font *font);

/** Draws a string with every glyph standing on the baseline: the lowest row
 * of each glyph's ascent is row baseline - 1 and its descent rows start on
 * row baseline. enhanced_draw_string(..., y, ...) is this with baseline =
 * y + the string's largest ascent.
 * @param bitmap the canvas
 * @param font the font
 * @param text the code points, ended by 0
 * @param x left column of the first glyph
 * @param baseline the first row below the glyphs' ascent
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * enhanced_font_metrics m = enhanced_get_font_metrics(&ubuntu_mono_e_16pt);
 * int32_t baseline = 10 + m.ascent;
 * static const uint32_t on[] = {'o', 'n', 0}, off[] = {'O', 'F', 'F', 0};
 * enhanced_draw_string_baseline(&img, &ubuntu_mono_e_16pt, on, 10, baseline, ink);
 * enhanced_draw_string_baseline(&img, &ubuntu_mono_e_16pt, off, 40, baseline, ink);
 * baseline += m.line_height;
 * @endcode */
VELTRANE_API void enhanced_draw_string_baseline(veltrane_bitmap *bitmap, const enhanced_font *font,
                                                const uint32_t *text, int32_t x, int32_t baseline,
                                                uint32_t color);

/** ------------------------------------------------------------------------
 * Unicode text from UTF-8: the same as the code-point functions above, fed
 * from a zero-terminated UTF-8 byte string. A malformed sequence (a stray
 * continuation byte, an overlong form, a surrogate, a value above U+10FFFF,
 * a sequence cut short) becomes one VELTRANE_REPLACEMENT_CHARACTER per
 * maximal ill-formed part, as in the Unicode standard's recommended
 * practice; that code point is looked up like any other, so a font without
 * a U+FFFD glyph draws its code-point-0 glyph, or nothing. Decoding never
 * reads past the terminating 0.
 * ---------------------------------------------------------------------- */

/** The distance the pen moves over a UTF-8 string.
 * @param font the font
 * @param text UTF-8 bytes, ended by 0
 * @return the width in pixels, as enhanced_get_string_width() */
VELTRANE_API int32_t enhanced_get_utf8_width(const enhanced_font *font, const char *text);

/** The largest ascent plus the largest descent of a UTF-8 string's glyphs.
 * @param font the font
 * @param text UTF-8 bytes, ended by 0
 * @return the height in pixels, as enhanced_get_string_height() */
VELTRANE_API uint32_t enhanced_get_utf8_height(const enhanced_font *font, const char *text);

/** Draws a UTF-8 string on one baseline with the top of the line at y, as
 * enhanced_draw_string().
 * @param bitmap the canvas
 * @param font the font
 * @param text UTF-8 bytes, ended by 0
 * @param x left column of the first glyph
 * @param y top row of the line
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void enhanced_draw_utf8(veltrane_bitmap *bitmap, const enhanced_font *font,
                                     const char *text, int32_t x, int32_t y, uint32_t color);

/** Draws a UTF-8 string placed in the box (x1, y1)-(x2, y2), as
 * enhanced_draw_string_aligned().
 * @param bitmap the canvas
 * @param font the font
 * @param text UTF-8 bytes, ended by 0
 * @param x1 x of one corner
 * @param y1 y of one corner
 * @param x2 x of the opposite corner
 * @param y2 y of the opposite corner
 * @param halign VELTRANE_ALIGN_LEFT, _CENTRE or _RIGHT
 * @param valign VELTRANE_ALIGN_TOP, _CENTRE or _BOTTOM
 * @param color the colour, 0xRRGGBBAA
 * @par Example
 * @code
 * enhanced_draw_utf8_aligned(&img, &veltrane_default, "Grüße → €", 0, 0, 200, 40,
 *                            VELTRANE_ALIGN_RIGHT, VELTRANE_ALIGN_BOTTOM,
 *                            VELTRANE_RGB(30, 42, 68));
 * @endcode */
VELTRANE_API void enhanced_draw_utf8_aligned(veltrane_bitmap *bitmap, const enhanced_font *font,
                                             const char *text, int32_t x1, int32_t y1, int32_t x2,
                                             int32_t y2, int32_t halign, int32_t valign,
                                             uint32_t color);

/** Draws a UTF-8 string with every glyph standing on the baseline, as
 * enhanced_draw_string_baseline().
 * @param bitmap the canvas
 * @param font the font
 * @param text UTF-8 bytes, ended by 0
 * @param x left column of the first glyph
 * @param baseline the first row below the glyphs' ascent
 * @param color the colour, 0xRRGGBBAA */
VELTRANE_API void enhanced_draw_utf8_baseline(veltrane_bitmap *bitmap, const enhanced_font *font,
                                              const char *text, int32_t x, int32_t baseline,
                                              uint32_t color);

/* ------------------------------------------------------------------------
 * Pixel export for displays
 *
 * Copies a rectangle of the canvas, top row first, into a buffer of the
 * caller's in a display's pixel format, or an RGB888 picture into the
 * canvas. The rectangle is x, y, width, height in canvas coordinates; the
 * caller's buffer holds that rectangle as rows of stride bytes each, so
 * rectangle pixel (i, j), canvas pixel (x + i, y + j), starts at byte
 * j * stride + i * bytes per pixel (1-bit rows: bit i of the row, byte
 * i / 8, most significant bit first). stride may be negative (rows then run
 * to lower addresses); rows are written from the top down, so overlapping
 * rows keep the lower one. Only the part of the rectangle that lies on the
 * canvas is read or written, at its own place in the buffer; every other
 * byte (for 1-bit rows, every other bit) is left as it was, and the work is
 * bounded by that part. Rectangles of width or height 0 or less, unknown
 * formats and buffers whose clipped extent does not fit the address space
 * copy nothing. The caller's buffer must not overlap the canvas.
 *
 * Formats, as bytes in memory order (R, G, B are the stored components):
 *   RGB565     16 bits r5 g6 b5, r5 = R >> 3, g6 = G >> 2, b5 = B >> 3
 *              (truncation), value (r5 << 11) | (g6 << 5) | b5, low byte
 *              first; RGB565_BE the same value, high byte first (what most
 *              SPI panels expect)
 *   RGB888     R, G, B          BGR888    B, G, R
 *   RGBA8888   R, G, B, 255     ARGB8888  255, R, G, B
 *   BGRA8888   B, G, R, 255 (a 32-bit 0xAARRGGBB word on little-endian
 *              machines)
 *   MONO1      1 bit per pixel, set when 77 R + 150 G + 29 B >= 32768
 *              (luminance at least half, in integers): set is light
 * ---------------------------------------------------------------------- */

#define VELTRANE_FORMAT_RGB565    1 /**< r5 g6 b5 by truncation, low byte first */
#define VELTRANE_FORMAT_RGB565_BE 2 /**< the same 16-bit value, high byte first */
#define VELTRANE_FORMAT_RGB888    3 /**< R, G, B */
#define VELTRANE_FORMAT_BGR888    4 /**< B, G, R */
#define VELTRANE_FORMAT_RGBA8888  5 /**< R, G, B, 255 */
#define VELTRANE_FORMAT_ARGB8888  6 /**< 255, R, G, B */
#define VELTRANE_FORMAT_BGRA8888  7 /**< B, G, R, 255 */
#define VELTRANE_FORMAT_MONO1     8 /**< 1 bit per pixel, MSB first, set when light */

/** Bytes one row of width pixels takes in the format (1-bit rows round up to
 * whole bytes); 0 for an unknown format, a width of 0 or less, or a row
 * longer than INT32_MAX bytes.
 * @param format a VELTRANE_FORMAT_* code
 * @param width pixels in the row
 * @return the row's bytes */
VELTRANE_API int32_t veltrane_export_row_size(int32_t format, int32_t width);

/** Copies the rectangle's on-canvas pixels into out in the format, top row
 * first: rectangle pixel (i, j) starts at byte j * stride + i * bytes per
 * pixel (1-bit rows: bit i of the row, most significant bit first). Bytes
 * for pixels off the canvas are left as they were; the section comment
 * above, in the header, gives every format's exact conversion.
 * @param bitmap the canvas read
 * @param x left column of the rectangle
 * @param y top row of the rectangle
 * @param width columns of the rectangle
 * @param height rows of the rectangle
 * @param format a VELTRANE_FORMAT_* code
 * @param out the caller's buffer (not overlapping the canvas)
 * @param stride bytes from one row to the next in out; may be negative
 * @return the number of pixels written
 * @par Example
 * @code
 * static uint8_t strip[2 * 240 * 16];
 * veltrane_bitmap_export(&img, 0, y, 240, 16, VELTRANE_FORMAT_RGB565_BE,
 *                        strip, 2 * 240);
 * @endcode */
VELTRANE_API int32_t veltrane_bitmap_export(const veltrane_bitmap *bitmap, int32_t x, int32_t y,
                                            int32_t width, int32_t height, int32_t format,
                                            uint8_t *out, int32_t stride);

/** The inverse for RGB888: stores the rectangle's on-canvas pixels from in
 * (R, G, B bytes, laid out as for veltrane_bitmap_export()) as opaque
 * colours, so that a frame from elsewhere can be drawn over.
 * @param bitmap the canvas written
 * @param x left column of the rectangle
 * @param y top row of the rectangle
 * @param width columns of the rectangle
 * @param height rows of the rectangle
 * @param in the caller's RGB888 rows (not overlapping the canvas)
 * @param stride bytes from one row to the next in in; may be negative
 * @return the number of pixels stored */
VELTRANE_API int32_t veltrane_bitmap_import_rgb888(veltrane_bitmap *bitmap, int32_t x, int32_t y,
                                                   int32_t width, int32_t height, const uint8_t *in,
                                                   int32_t stride);

/* ------------------------------------------------------------------------
 * Built-in fonts: each record comes with its glyph table (_data) and its
 * character table (_lookup). The fixed-cell lookup tables are
 * zero-terminated strings of the 95 printable ASCII characters.
 * ---------------------------------------------------------------------- */

/** @name Built-in fixed-cell fonts
 * Ubuntu Mono at 12, 16, 24 and 30 points, 1 bit per pixel, and at 30
 * points anti-aliased (one byte per pixel); the 95 printable ASCII
 * characters. Pass the record's address to the fixed-cell text functions.
 * @{ */

VELTRANE_API extern const veltrane_font ubuntu_mono_12pt;          /**< the font record */
VELTRANE_API extern const uint8_t ubuntu_mono_12pt_data[855];      /**< its glyphs */
VELTRANE_API extern const uint8_t ubuntu_mono_12pt_lookup[96];     /**< its character table */
VELTRANE_API extern const veltrane_font ubuntu_mono_16pt;          /**< the font record */
VELTRANE_API extern const uint8_t ubuntu_mono_16pt_data[1615];     /**< its glyphs */
VELTRANE_API extern const uint8_t ubuntu_mono_16pt_lookup[96];     /**< its character table */
VELTRANE_API extern const veltrane_font ubuntu_mono_24pt;          /**< the font record */
VELTRANE_API extern const uint8_t ubuntu_mono_24pt_data[3610];     /**< its glyphs */
VELTRANE_API extern const uint8_t ubuntu_mono_24pt_lookup[96];     /**< its character table */
VELTRANE_API extern const veltrane_font ubuntu_mono_30pt;          /**< the font record */
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_data[5605];     /**< its glyphs */
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_lookup[96];     /**< its character table */
VELTRANE_API extern const veltrane_font ubuntu_mono_30pt_aa;       /**< the font record */
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_aa_data[44175]; /**< its glyphs */
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_aa_lookup[96];  /**< its character table */
/** @} */

/** @name Built-in enhanced (Unicode) fonts
 * veltrane_default, a small proportional pixel font of 529 code points with
 * a replacement glyph (code point 0, a hollow box), and Ubuntu Mono at 12,
 * 16, 24 and 30 points with 527 code points and no replacement glyph. Pass
 * the record's address to the enhanced text functions.
 * @{ */

VELTRANE_API extern const enhanced_font veltrane_default; /**< the font record */
VELTRANE_API extern const enhanced_font_character veltrane_default_data[529]; /**< its glyphs */
VELTRANE_API extern const int32_t veltrane_default_lookup[529]; /**< its character table */
VELTRANE_API extern const enhanced_font ubuntu_mono_e_12pt;     /**< the font record */
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_12pt_data[527]; /**< its glyphs */
VELTRANE_API extern const int32_t ubuntu_mono_e_12pt_lookup[527]; /**< its character table */
VELTRANE_API extern const enhanced_font ubuntu_mono_e_16pt;       /**< the font record */
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_16pt_data[527]; /**< its glyphs */
VELTRANE_API extern const int32_t ubuntu_mono_e_16pt_lookup[527]; /**< its character table */
VELTRANE_API extern const enhanced_font ubuntu_mono_e_24pt;       /**< the font record */
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_24pt_data[527]; /**< its glyphs */
VELTRANE_API extern const int32_t ubuntu_mono_e_24pt_lookup[527]; /**< its character table */
VELTRANE_API extern const enhanced_font ubuntu_mono_e_30pt;       /**< the font record */
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_30pt_data[527]; /**< its glyphs */
VELTRANE_API extern const int32_t ubuntu_mono_e_30pt_lookup[527]; /**< its character table */
/** @} */

#ifdef __cplusplus
} /* extern "C" */
#endif

/* In C++11 and later, U"..." literals go straight to the code-point
 * functions: char32_t holds the same 32-bit values as uint32_t. */
#if defined(__cplusplus) && __cplusplus >= 201103L
inline int32_t u_strlen32(const char32_t *text) {
    return u_strlen32(reinterpret_cast<const uint32_t *>(text));
}
inline int32_t enhanced_get_string_width(const enhanced_font *font, const char32_t *text) {
    return enhanced_get_string_width(font, reinterpret_cast<const uint32_t *>(text));
}
inline uint32_t enhanced_get_string_height(const enhanced_font *font, const char32_t *text) {
    return enhanced_get_string_height(font, reinterpret_cast<const uint32_t *>(text));
}
inline void enhanced_draw_string(veltrane_bitmap *bitmap, const enhanced_font *font,
                                 const char32_t *text, int32_t x, int32_t y, uint32_t color) {
    enhanced_draw_string(bitmap, font, reinterpret_cast<const uint32_t *>(text), x, y, color);
}
inline void enhanced_draw_string_aligned(veltrane_bitmap *bitmap, const enhanced_font *font,
                                         const char32_t *text, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2, int32_t halign, int32_t valign,
                                         uint32_t color) {
    enhanced_draw_string_aligned(bitmap, font, reinterpret_cast<const uint32_t *>(text), x1, y1, x2,
                                 y2, halign, valign, color);
}
inline void enhanced_draw_string_baseline(veltrane_bitmap *bitmap, const enhanced_font *font,
                                          const char32_t *text, int32_t x, int32_t baseline,
                                          uint32_t color) {
    enhanced_draw_string_baseline(bitmap, font, reinterpret_cast<const uint32_t *>(text), x,
                                  baseline, color);
}
#endif

/** @cond */
/* The glyph record's layout is part of the font format. An array of
 * negative size stops the build otherwise, in C89 as in C++98. */
typedef char
    veltrane_enhanced_font_character_is_208_bytes[sizeof(enhanced_font_character) == 208 ? 1 : -1];
/** @endcond */

#endif /* VELTRANE_GRAPHICS_H */
