#include "fonts.hpp"

namespace veltrane::draw {

const std::vector<FixedFontEntry> &fixed_fonts() {
    static const std::vector<FixedFontEntry> fonts = {
    };
    return fonts;
}

const std::vector<UnicodeFontEntry> &unicode_fonts() {
    static const std::vector<UnicodeFontEntry> fonts = {
    };
    return fonts;
}

const veltrane_font *find_fixed_font(std::string_view name) {
    for (const auto &entry : fixed_fonts())
        if (name == entry.name) return entry.font;
    return nullptr;
}

const enhanced_font *find_unicode_font(std::string_view name) {
    for (const auto &entry : unicode_fonts())
        if (name == entry.name) return entry.font;
    return nullptr;
}

}  // namespace veltrane::draw
