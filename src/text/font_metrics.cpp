#include "enhanced_text.hpp"

// Every listed record counts, whether or not a code point reaches it: the
// metrics bound any string the font can draw.
extern "C" enhanced_font_metrics enhanced_get_font_metrics(const enhanced_font* font) {
    enhanced_font_metrics m = {0, 0, 0};
    for (int32_t i = 0; i < font->count; ++i) {
        const enhanced_font_character& g = font->characters[i];
        if (veltrane::ascent_of(g) > m.ascent) m.ascent = veltrane::ascent_of(g);
        if (g.descent > m.descent) m.descent = g.descent;
    }
    if (font->count > 0) m.line_height = m.ascent + m.descent + 1;
    return m;
}
