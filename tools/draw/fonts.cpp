/*
 * Keeps two separate tables of built-in fonts, fixed-cell and Unicode, and answers name lists and
 * lookups from them. A new row in a table therefore shows up in both. The tables are static, so
 * the views and pointers handed out do not depend on the caller.
 */
#include "fonts.hpp"

namespace veltrane::draw {

const std::vector<FixedFontEntry>& fixed_fonts() {
    static const std::vector<FixedFontEntry> fonts = {
        {"ubuntu_mono_12pt", &ubuntu_mono_12pt},       {"ubuntu_mono_16pt", &ubuntu_mono_16pt},
        {"ubuntu_mono_24pt", &ubuntu_mono_24pt},       {"ubuntu_mono_30pt", &ubuntu_mono_30pt},
        {"ubuntu_mono_30pt_aa", &ubuntu_mono_30pt_aa},
    };
    return fonts;
}

const std::vector<UnicodeFontEntry>& unicode_fonts() {
    static const std::vector<UnicodeFontEntry> fonts = {
        {"veltrane_default", &veltrane_default},     {"ubuntu_mono_e_12pt", &ubuntu_mono_e_12pt},
        {"ubuntu_mono_e_16pt", &ubuntu_mono_e_16pt}, {"ubuntu_mono_e_24pt", &ubuntu_mono_e_24pt},
        {"ubuntu_mono_e_30pt", &ubuntu_mono_e_30pt},
    };
    return fonts;
}

std::vector<std::string_view> fixed_font_names() {
    std::vector<std::string_view> names;
    for (const auto& entry : fixed_fonts()) names.push_back(entry.name);
    return names;
}

std::vector<std::string_view> unicode_font_names() {
    std::vector<std::string_view> names;
    for (const auto& entry : unicode_fonts()) names.push_back(entry.name);
    return names;
}

// Null means no such name in this table; the other one is not tried, so "ubuntu_mono_e_12pt" is
// not found here.
const veltrane_font* find_fixed_font(std::string_view name) {
    for (const auto& entry : fixed_fonts())
        if (name == entry.name) return entry.font;
    return nullptr;
}

const enhanced_font* find_unicode_font(std::string_view name) {
    for (const auto& entry : unicode_fonts())
        if (name == entry.name) return entry.font;
    return nullptr;
}

}  // namespace veltrane::draw
