/* The built-in font objects as a C program sees them: data with C names and
 * external linkage. Linking this file proves the names; reading a byte of
 * each object proves the definitions are the ones the header declares. In a
 * shared build the dynamic linker must find each name as well. */
#include <stddef.h>
#include <veltrane/graphics.h>

#ifdef VELTRANE_SHARED
#include <dlfcn.h>
#endif

int veltrane_c_font_objects_check(void);

/* Every built-in font, by record name; a new font is one more line. */
#define VELTRANE_FIXED_CELL_FONTS(X) \
    X(ubuntu_mono_12pt)              \
    X(ubuntu_mono_16pt)              \
    X(ubuntu_mono_24pt)              \
    X(ubuntu_mono_30pt)              \
    X(ubuntu_mono_30pt_aa)
#define VELTRANE_ENHANCED_FONTS(X) \
    X(veltrane_default)            \
    X(ubuntu_mono_e_12pt)          \
    X(ubuntu_mono_e_16pt)          \
    X(ubuntu_mono_e_24pt)          \
    X(ubuntu_mono_e_30pt)

#define CHECK(cond)                   \
    do {                              \
        if (!(cond)) return __LINE__; \
    } while (0)

#ifdef VELTRANE_SHARED
/* The program's own handle searches it and the libraries it was linked with. */
#define CHECK_EXPORTED(name, object) CHECK(dlsym(program, name) == (const void*)(object))
#else
#define CHECK_EXPORTED(name, object) ((void)0)
#endif

/* The lookup string of a fixed-cell font starts with 'a'; its record points
 * at both tables; the first glyph's first byte is readable. */
#define CHECK_FIXED_CELL(font)                                         \
    CHECK(font.lookup == font##_lookup && font.data == font##_data);   \
    CHECK(font##_lookup[0] == 'a' && font##_lookup[95] == 0);          \
    CHECK(font##_data[0] == (font.bits_per_pixel == 1 ? 0x00 : 0xFF)); \
    CHECK_EXPORTED(#font, &font);                                      \
    CHECK_EXPORTED(#font "_data", font##_data);                        \
    CHECK_EXPORTED(#font "_lookup", font##_lookup);

/* The first glyph of an enhanced font is the space, or the replacement box
 * where the font has one: its record is readable
 * through the font and directly. */
#define CHECK_ENHANCED(font)                                               \
    CHECK(font.lookup == font##_lookup && font.characters == font##_data); \
    CHECK(font##_lookup[0] == 0x20 || font##_lookup[0] == 0);              \
    CHECK(font##_data[0].width > 0 && font##_data[0].reserved == 0);       \
    CHECK_EXPORTED(#font, &font);                                          \
    CHECK_EXPORTED(#font "_data", font##_data);                            \
    CHECK_EXPORTED(#font "_lookup", font##_lookup);

int veltrane_c_font_objects_check(void) {
#ifdef VELTRANE_SHARED
    void* program = dlopen(NULL, RTLD_NOW);
    CHECK(program != NULL);
#endif
    VELTRANE_FIXED_CELL_FONTS(CHECK_FIXED_CELL)
    VELTRANE_ENHANCED_FONTS(CHECK_ENHANCED)
    return 0;
}
