// The built-in fonts, by the names a scene uses for them.
#pragma once

#include <string_view>
#include <vector>

#include "veltrane/graphics.h"

namespace veltrane::draw {

struct FixedFontEntry {
    const char* name;
    const veltrane_font* font;
};
struct UnicodeFontEntry {
    const char* name;
    const enhanced_font* font;
};

const std::vector<FixedFontEntry>& fixed_fonts();
const std::vector<UnicodeFontEntry>& unicode_fonts();

// The names alone, for suggestions.
std::vector<std::string_view> fixed_font_names();
std::vector<std::string_view> unicode_font_names();

const veltrane_font* find_fixed_font(std::string_view name);
const enhanced_font* find_unicode_font(std::string_view name);

}  // namespace veltrane::draw
