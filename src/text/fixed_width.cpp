#include <cstring>

#include "fixed_text.hpp"

// The width the aligned walker places; a font whose cells draw nothing has
// none.
extern "C" int32_t veltrane_get_string_width(const veltrane_font* font, const char* text) {
    if (!veltrane::has_cells(*font)) return 0;
    return veltrane::saturate_int32(veltrane::fixed_text_width(std::strlen(text), font->width));
}
