// A colour made ready for pixels that each come with their own alpha, as
// the anti-aliased walks plot them: its channel components and its stored
// bytes, and nothing else. A PreparedColour also builds the pattern that runs
// are copied from, which a short anti-aliased line would spend a good part of
// its time on and never use.
#pragma once

#include "exact_float.hpp"

#include <cstdint>

#include "prepared_colour.hpp"

namespace veltrane {

class CoverageInk {
public:
    // The alpha byte of color is not used: each write brings its own.
    explicit CoverageInk(uint32_t color)
        : cf_(Components::of(color)), opaque_(OpaquePixel::of(color)) {}

    // The pixel at p as the pixel writer leaves it for the colour at alpha:
    // stored at 255, laid over the pixel at 1 to 254, untouched at 0.
    void write(uint8_t* p, uint32_t alpha) const { write_at_alpha(p, cf_, opaque_, alpha); }

    // The same for an alpha of 1 to 255 without a test: the blend at 255
    // gives the colour's bytes, as the store does, because a byte v enters
    // the blend as component(v) and trunc(component(v) * 255) is v for
    // every byte.
    void lay(uint8_t* p, uint32_t alpha) const { OverOpaqueMix(cf_, alpha).apply(p); }

private:
    Components cf_;
    OpaquePixel opaque_;
};

}  // namespace veltrane
