/*
 * libveltrane-graphics: exact, dependency-free raster graphics into a
 * caller-owned buffer that always holds a complete 24-bit BMP file.
 *
 * The whole public interface lives in this one header. It compiles as C99
 * and as C++; every function has C linkage. The library allocates nothing,
 * opens no files and keeps no global state: every call reads its arguments,
 * changes only the canvas it is given and returns.
 *
 * Colours are 32-bit words laid out as 0xRRGGBBAA (alpha 255 is opaque).
 * Coordinates are signed 32-bit pixel positions, origin at the top-left
 * pixel, x to the right, y downwards. Whatever falls off the canvas is
 * dropped pixel by pixel.
 */
#ifndef VELTRANE_GRAPHICS_H
#define VELTRANE_GRAPHICS_H

#include <stdint.h>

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

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------
 * Records
 * ---------------------------------------------------------------------- */

/* A canvas: the caller's buffer holding a BMP file, and where its pixels
 * are. Filled in by veltrane_bitmap_init; the finished image is the
 * file_size bytes from buffer. */
typedef struct veltrane_bitmap {
    uint8_t *buffer;         /* first byte of the BMP file */
    uint8_t *pixels;         /* first byte of the pixel data: buffer + 54 */
    int32_t width;           /* pixels per row */
    int32_t height;          /* number of rows */
    int32_t pixel_data_size; /* row_size * height */
    int32_t file_size;       /* pixel_data_size + 54 */
    int32_t row_size;        /* bytes per stored row, a multiple of 4 */
} veltrane_bitmap;

/* A fixed-cell font: every glyph fills a width x height cell and the pen
 * advances by width per byte. bits_per_pixel 1 packs pixels as one
 * continuous bit stream (most significant bit first, rows unpadded); any
 * other value stores one byte per pixel holding the background share
 * (255 = no ink). */
typedef struct veltrane_font {
    int32_t width;
    int32_t height;
    uint32_t bits_per_pixel;
    int32_t count;          /* number of glyphs */
    int32_t glyph_size;     /* bytes per glyph in data */
    const uint8_t *lookup;  /* byte i is the character glyph i draws */
    const uint8_t *data;    /* glyph i begins at i * glyph_size */
} veltrane_font;

/* One glyph of an enhanced (Unicode) font: a fixed 208-byte record. */
typedef struct enhanced_font_character {
    uint8_t width;        /* pixels; the pen advances by width + 1 */
    uint8_t height;       /* pixels, all rows */
    uint8_t descent;      /* bottom rows that hang below the baseline */
    uint8_t reserved;     /* not read by the text functions */
    uint32_t bitmap_size; /* bytes of bitmap in use, for font producers */
    uint8_t bitmap[200];  /* pixels in the font's encoding */
} enhanced_font_character;

/* An enhanced font: glyphs found by 32-bit code point. The glyph of code
 * point 0, when listed, replaces every code point the font lacks. */
typedef struct enhanced_font {
    uint32_t bits_per_pixel;                   /* 1 = packed bits, else bytes */
    int32_t count;                             /* number of glyphs */
    const int32_t *lookup;                     /* code point of glyph i */
    const enhanced_font_character *characters; /* glyph i is record i */
} enhanced_font;

/* ------------------------------------------------------------------------
 * Colour and canvas
 * ---------------------------------------------------------------------- */

/* Lays the foreground colour over the background colour with exact
 * single-precision alpha blending; the result is opaque unless the
 * foreground's alpha is 0, which returns the background unchanged. */
VELTRANE_API uint32_t veltrane_color_blend(uint32_t foreground,
                                           uint32_t background);

/* Turns buffer into a white BMP image of width x height pixels and fills in
 * the record. The buffer must hold at least 54 + row_size * height bytes
 * (row_size = ((width * 24 + 31) / 32) * 4). Negative sizes count as 0;
 * sizes whose file would not fit in 32 bits give an empty 0 x 0 canvas. */
VELTRANE_API void veltrane_bitmap_init(veltrane_bitmap *bitmap,
                                       uint8_t *buffer, int32_t width,
                                       int32_t height);

/* Writes the fields of a 54-byte BMP header into buffer; bytes that are
 * always zero are left as they are (zero them first when used alone). */
VELTRANE_API void veltrane_bitmap_write_header(uint8_t *buffer,
                                               int32_t file_size,
                                               int32_t pixel_data_size,
                                               int32_t width, int32_t height);

/* Writes one pixel: opaque colours are stored, others blended over the
 * pixel already there. Positions off the canvas are ignored. */
VELTRANE_API void veltrane_set_pixel(veltrane_bitmap *bitmap, int32_t x,
                                     int32_t y, uint32_t color);

/* Reads one pixel as an opaque colour word; off the canvas it reads
 * 0xFFFFFFFF (opaque white). */
VELTRANE_API uint32_t veltrane_get_pixel(const veltrane_bitmap *bitmap,
                                         int32_t x, int32_t y);

/* Writes every pixel with the colour, row by row: an opaque colour replaces
 * the image, a translucent one tints it. Row padding is never touched. */
VELTRANE_API void veltrane_bitmap_clear(veltrane_bitmap *bitmap,
                                        uint32_t color);

/* Copies a width x height region column by column, each column top to
 * bottom, reading each place just before its counterpart is written.
 * Places off the source read as white. Source and destination may be the
 * same canvas; overlapping regions are a true copy only when the
 * destination lies to the left, or in the same columns and higher. */
VELTRANE_API void veltrane_bitmap_copy(const veltrane_bitmap *source,
                                       veltrane_bitmap *destination,
                                       int32_t source_x, int32_t source_y,
                                       int32_t destination_x,
                                       int32_t destination_y, int32_t width,
                                       int32_t height);

/* ------------------------------------------------------------------------
 * Lines
 * ---------------------------------------------------------------------- */

/* A one-pixel line from (x1, y1) to (x2, y2), both ends included. */
VELTRANE_API void veltrane_draw_line(veltrane_bitmap *bitmap, int32_t x1,
                                     int32_t y1, int32_t x2, int32_t y2,
                                     uint32_t color);

/* An anti-aliased one-pixel line; each pixel's alpha comes from its
 * distance to the ideal line, so the colour's own alpha is not used. */
VELTRANE_API void veltrane_draw_aa_line(veltrane_bitmap *bitmap, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2,
                                        uint32_t color);

/* A hard-edged line of the given width: the pixels of the anti-aliased
 * thick line whose coverage reaches 0.9, in the colour unchanged. */
VELTRANE_API void veltrane_draw_thick_line(veltrane_bitmap *bitmap,
                                           int32_t x1, int32_t y1, int32_t x2,
                                           int32_t y2, float line_width,
                                           uint32_t color);

/* An anti-aliased line of the given width; each pixel's alpha comes from
 * its coverage, so the colour's own alpha is not used. */
VELTRANE_API void veltrane_draw_thick_aa_line(veltrane_bitmap *bitmap,
                                              int32_t x1, int32_t y1,
                                              int32_t x2, int32_t y2,
                                              float line_width,
                                              uint32_t color);

/* ------------------------------------------------------------------------
 * Circles, ellipses and rectangles
 * ---------------------------------------------------------------------- */

/* The one-pixel outline of the circle of the given radius around (cx, cy). */
VELTRANE_API void veltrane_draw_circle(veltrane_bitmap *bitmap, int32_t cx,
                                       int32_t cy, int32_t radius,
                                       uint32_t color);

/* The one-pixel outline of the ellipse fitted into the box with opposite
 * corners (x1, y1) and (x2, y2), given in either order. */
VELTRANE_API void veltrane_draw_ellipse(veltrane_bitmap *bitmap, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2,
                                        uint32_t color);

/* Every point within the radius of (cx, cy): dx^2 + dy^2 <= radius^2. */
VELTRANE_API void veltrane_fill_circle(veltrane_bitmap *bitmap, int32_t cx,
                                       int32_t cy, int32_t radius,
                                       uint32_t color);

/* The filled ellipse centred on (x1, y1) whose bounding box has its lower
 * right corner at (x2, y2). */
VELTRANE_API void veltrane_fill_ellipse(veltrane_bitmap *bitmap, int32_t x1,
                                        int32_t y1, int32_t x2, int32_t y2,
                                        uint32_t color);

/* The one-pixel outline of the rectangle with corners (x1, y1), (x2, y2). */
VELTRANE_API void veltrane_draw_rectangle(veltrane_bitmap *bitmap,
                                          int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2, uint32_t color);

/* A rectangle outline whose four bands grow inwards from the edges by the
 * given thickness; corners are plotted by two bands. */
VELTRANE_API void veltrane_draw_thick_rectangle(veltrane_bitmap *bitmap,
                                                int32_t x1, int32_t y1,
                                                int32_t x2, int32_t y2,
                                                int32_t thickness,
                                                uint32_t color);

/* Every pixel of the rectangle with corners (x1, y1), (x2, y2). */
VELTRANE_API void veltrane_fill_rectangle(veltrane_bitmap *bitmap,
                                          int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2, uint32_t color);

/* ------------------------------------------------------------------------
 * Fixed-cell text
 * ---------------------------------------------------------------------- */

/* The first glyph the font lists for the byte c, or NULL. */
VELTRANE_API const uint8_t *veltrane_font_char_lookup(const veltrane_font *font,
                                                      char c);

/* Draws the glyph of c with its cell's top-left pixel at (x, y). */
VELTRANE_API void veltrane_draw_char(veltrane_bitmap *bitmap,
                                     const veltrane_font *font, char c,
                                     int32_t x, int32_t y, uint32_t color);

/* Draws a zero-terminated byte string, one cell per byte, from (x, y). */
VELTRANE_API void veltrane_draw_string(veltrane_bitmap *bitmap,
                                       const veltrane_font *font,
                                       const char *text, int32_t x, int32_t y,
                                       uint32_t color);

/* Draws a byte string placed in the box (x1, y1)-(x2, y2): halign 1 centre,
 * 2 right, else left; valign 1 centre, 2 bottom, else top. */
VELTRANE_API void veltrane_draw_string_aligned(
    veltrane_bitmap *bitmap, const veltrane_font *font, const char *text,
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t halign,
    int32_t valign, uint32_t color);

/* ------------------------------------------------------------------------
 * Unicode text (enhanced fonts); strings are 32-bit code points ended by 0
 * ---------------------------------------------------------------------- */

/* The glyph of the code point, else the font's replacement glyph (code
 * point 0), else NULL. */
VELTRANE_API const enhanced_font_character *
enhanced_get_font_character(const enhanced_font *font, uint32_t code_point);

/* The number of code units before the terminating 0. */
VELTRANE_API int32_t u_strlen32(const uint32_t *text);

/* The distance the pen moves over the string: width + 1 per glyph. */
VELTRANE_API int32_t enhanced_get_string_width(const enhanced_font *font,
                                               const uint32_t *text);

/* The largest ascent plus the largest descent of the string's glyphs. */
VELTRANE_API uint32_t enhanced_get_string_height(const enhanced_font *font,
                                                 const uint32_t *text);

/* Draws one glyph with its own top-left pixel at (x, y). */
VELTRANE_API void enhanced_draw_char(veltrane_bitmap *bitmap,
                                     const enhanced_font *font,
                                     uint32_t code_point, int32_t x,
                                     int32_t y, uint32_t color);

/* Draws a string on one baseline with the top of the line at y. */
VELTRANE_API void enhanced_draw_string(veltrane_bitmap *bitmap,
                                       const enhanced_font *font,
                                       const uint32_t *text, int32_t x,
                                       int32_t y, uint32_t color);

/* Draws a string placed in the box (x1, y1)-(x2, y2), aligned as in
 * veltrane_draw_string_aligned. */
VELTRANE_API void enhanced_draw_string_aligned(
    veltrane_bitmap *bitmap, const enhanced_font *font, const uint32_t *text,
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t halign,
    int32_t valign, uint32_t color);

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

#define VELTRANE_FORMAT_RGB565 1
#define VELTRANE_FORMAT_RGB565_BE 2
#define VELTRANE_FORMAT_RGB888 3
#define VELTRANE_FORMAT_BGR888 4
#define VELTRANE_FORMAT_RGBA8888 5
#define VELTRANE_FORMAT_ARGB8888 6
#define VELTRANE_FORMAT_BGRA8888 7
#define VELTRANE_FORMAT_MONO1 8

/* Bytes one row of width pixels takes in the format (1-bit rows round up to
 * whole bytes); 0 for an unknown format, a width of 0 or less, or a row
 * longer than INT32_MAX bytes. */
VELTRANE_API int32_t veltrane_export_row_size(int32_t format, int32_t width);

/* Copies the rectangle's on-canvas pixels into out in the format, as
 * described above. Returns the number of pixels written. */
VELTRANE_API int32_t veltrane_bitmap_export(const veltrane_bitmap *bitmap,
                                            int32_t x, int32_t y,
                                            int32_t width, int32_t height,
                                            int32_t format, uint8_t *out,
                                            int32_t stride);

/* The inverse for RGB888: stores the rectangle's on-canvas pixels from in
 * (R, G, B bytes, laid out as above) as opaque colours, so that a frame
 * from elsewhere can be drawn over. Returns the number of pixels stored. */
VELTRANE_API int32_t veltrane_bitmap_import_rgb888(veltrane_bitmap *bitmap,
                                                   int32_t x, int32_t y,
                                                   int32_t width,
                                                   int32_t height,
                                                   const uint8_t *in,
                                                   int32_t stride);

/* ------------------------------------------------------------------------
 * Built-in fonts: each record comes with its glyph table (_data) and its
 * character table (_lookup). The fixed-cell lookup tables are
 * zero-terminated strings of the 95 printable ASCII characters.
 * ---------------------------------------------------------------------- */

VELTRANE_API extern const veltrane_font ubuntu_mono_12pt;
VELTRANE_API extern const uint8_t ubuntu_mono_12pt_data[855];
VELTRANE_API extern const uint8_t ubuntu_mono_12pt_lookup[96];
VELTRANE_API extern const veltrane_font ubuntu_mono_16pt;
VELTRANE_API extern const uint8_t ubuntu_mono_16pt_data[1615];
VELTRANE_API extern const uint8_t ubuntu_mono_16pt_lookup[96];
VELTRANE_API extern const veltrane_font ubuntu_mono_24pt;
VELTRANE_API extern const uint8_t ubuntu_mono_24pt_data[3610];
VELTRANE_API extern const uint8_t ubuntu_mono_24pt_lookup[96];
VELTRANE_API extern const veltrane_font ubuntu_mono_30pt;
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_data[5605];
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_lookup[96];
VELTRANE_API extern const veltrane_font ubuntu_mono_30pt_aa;
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_aa_data[44175];
VELTRANE_API extern const uint8_t ubuntu_mono_30pt_aa_lookup[96];

VELTRANE_API extern const enhanced_font veltrane_default;
VELTRANE_API extern const enhanced_font_character veltrane_default_data[529];
VELTRANE_API extern const int32_t veltrane_default_lookup[529];
VELTRANE_API extern const enhanced_font ubuntu_mono_e_12pt;
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_12pt_data[527];
VELTRANE_API extern const int32_t ubuntu_mono_e_12pt_lookup[527];
VELTRANE_API extern const enhanced_font ubuntu_mono_e_16pt;
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_16pt_data[527];
VELTRANE_API extern const int32_t ubuntu_mono_e_16pt_lookup[527];
VELTRANE_API extern const enhanced_font ubuntu_mono_e_24pt;
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_24pt_data[527];
VELTRANE_API extern const int32_t ubuntu_mono_e_24pt_lookup[527];
VELTRANE_API extern const enhanced_font ubuntu_mono_e_30pt;
VELTRANE_API extern const enhanced_font_character ubuntu_mono_e_30pt_data[527];
VELTRANE_API extern const int32_t ubuntu_mono_e_30pt_lookup[527];

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The glyph record's layout is part of the font format. An array of
 * negative size stops the build otherwise, in C89 as in C++98. */
typedef char veltrane_enhanced_font_character_is_208_bytes
    [sizeof(enhanced_font_character) == 208 ? 1 : -1];

#endif /* VELTRANE_GRAPHICS_H */
