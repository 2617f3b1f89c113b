/* The public header on its own, as a C or C++ caller of any standard sees
 * it: it must compile without a warning. */
#include "veltrane/graphics.h"

int veltrane_header_check(veltrane_bitmap* b) {
    veltrane_set_pixel(b, 1, 2, 0xFF0000FFu);
    return (int)(veltrane_get_pixel(b, 1, 2) & 0xFFu);
}
