// How far from the machine we are: the workloads drawn by the plainest
// loops that could draw them, on the same canvas layout as ours (3-byte
// pixels, rows padded to 4 bytes, bottom row first). Built three times, one
// program per loop (VELTRANE_LIMIT_LOOP):
// - memset:  clears and fills as one memset of the bytes they cover (of
//   the whole canvas for a clear, of each row's run for a fill), the
//   bandwidth ceiling;
// - store:   clears, fills and lines with a plain inlined 3-byte store per
//   pixel, lines by the textbook Bresenham loop;
// - call:    the same loops making one non-inlined call per pixel, which
//   tests the position and stores.
// None of them blends: on translucent rows they store the colour, so there
// they give the ceiling, not a like-for-like loop. Lines are drawn without
// clipping, so only the line rows whose end points lie on the canvas run;
// the far lines, text and copies show "-".
#include "../workloads.hpp"

#include <cstring>
#include <vector>

#ifndef VELTRANE_LIMIT_LOOP
#error "build with VELTRANE_LIMIT_LOOP=1 (memset), 2 (store) or 3 (call)"
#endif

#if defined(__clang__)
#define VELTRANE_LIMIT_OUT_OF_LINE __attribute__((noinline))
#else
// noipa: no clone specialised for the call site, a real call per pixel.
#define VELTRANE_LIMIT_OUT_OF_LINE __attribute__((noinline, noipa))
#endif

namespace {

using namespace veltrane_bench;

enum class Loop { memset_bytes = 1, store = 2, call = 3 };
constexpr Loop kLoop = static_cast<Loop>(VELTRANE_LIMIT_LOOP);

struct Pixels {
    std::uint8_t* bytes;
    std::int32_t width, height;
    std::ptrdiff_t row_size;
};

inline std::uint8_t* address(const Pixels& c, std::int32_t x, std::int32_t y) {
    return c.bytes + c.row_size * (c.height - 1 - y) + 3 * static_cast<std::ptrdiff_t>(x);
}

inline void store(std::uint8_t* p, std::uint32_t colour) {
    p[0] = static_cast<std::uint8_t>(blue_of(colour));
    p[1] = static_cast<std::uint8_t>(green_of(colour));
    p[2] = static_cast<std::uint8_t>(red_of(colour));
}

VELTRANE_LIMIT_OUT_OF_LINE void put_pixel(const Pixels& c, std::int32_t x, std::int32_t y,
                                          std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    store(address(c, x, y), colour);
}

inline void plot(const Pixels& c, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    if constexpr (kLoop == Loop::call) {
        put_pixel(c, x, y, colour);
    } else {
        store(address(c, x, y), colour);
    }
}

class LimitCanvas {
public:
    static const char* name() {
        return kLoop == Loop::memset_bytes ? "limit-memset"
               : kLoop == Loop::store      ? "limit-store"
                                           : "limit-call";
    }
    static bool supports(Op op) {
        if (op == Op::clear || op == Op::fill_rectangle) return true;
        return op == Op::line && kLoop != Loop::memset_bytes;
    }
    static constexpr bool kClips = false;  // lines: end points on the canvas only

    LimitCanvas(std::int32_t width, std::int32_t height)
        : row_size_((3 * static_cast<std::ptrdiff_t>(width) + 3) & ~std::ptrdiff_t{3}),
          bytes_(static_cast<std::size_t>(row_size_) * static_cast<std::size_t>(height), 0xFF),
          pixels_{bytes_.data(), width, height, row_size_} {}

    void prepare(const Workload&) {}
    bool ok() const { return true; }

    std::int64_t changed_pixels() const {
        std::int64_t n = 0;
        for (std::int32_t y = 0; y < pixels_.height; ++y)
            for (std::int32_t x = 0; x < pixels_.width; ++x) {
                const std::uint8_t* p = address(pixels_, x, y);
                n += !(p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF);
            }
        return n;
    }

    void clear(std::uint32_t colour) {
        if constexpr (kLoop == Loop::memset_bytes) {
            std::memset(bytes_.data(), static_cast<int>(blue_of(colour)), bytes_.size());
        } else {
            fill(0, 0, pixels_.width - 1, pixels_.height - 1, colour);
        }
    }

    void fill_rectangle(const Box& b) {
        fill(std::max(b.x1, 0), std::max(b.y1, 0), std::min(b.x2, pixels_.width - 1),
             std::min(b.y2, pixels_.height - 1), b.colour);
    }

    void line(const Line& l) {
        const Pixels c = pixels_;
        const std::uint32_t colour = l.colour;
        std::int32_t x = l.x1, y = l.y1;
        const std::int32_t dx = l.x2 > l.x1 ? l.x2 - l.x1 : l.x1 - l.x2;
        const std::int32_t dy = -(l.y2 > l.y1 ? l.y2 - l.y1 : l.y1 - l.y2);
        const std::int32_t sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 1 : -1;
        std::int32_t err = dx + dy;
        for (;;) {
            plot(c, x, y, colour);
            if (x == l.x2 && y == l.y2) return;
            const std::int32_t e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    void aa_line(const Line&) {}
    void thick_line(const Line&, float) {}
    void thick_aa_line(const Line&, float) {}
    void circle(const Circle&) {}
    void fill_circle(const Circle&) {}
    void ellipse(const Ellipse&) {}
    void fill_ellipse(const Ellipse&) {}
    void thick_rectangle(const Box&, std::int32_t) {}
    void copy_from(const LimitCanvas&, const Copy&) {}
    void fixed_string(const Text&) {}
    void enhanced_string(const Text&) {}
    void polyline(const Path&) {}
    void aa_polyline(const Path&) {}
    void thick_polyline(const Path&, float) {}
    void thick_aa_polyline(const Path&, float) {}
    void fill_polygon(const Path&) {}
    void fill_triangle(const Path&) {}
    void arc(const ArcShape&) {}
    void ring_sector(const ArcShape&) {}
    void fill_rounded_rectangle(const Box&, std::int32_t) {}
    void alpha_mask(const std::uint8_t*, std::int32_t, const Box&) {}
    void blend_from(const LimitCanvas&, const Copy&, std::int32_t) {}

private:
    // Corners already on the canvas.
    void fill(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::uint32_t colour) {
        if (x1 > x2 || y1 > y2) return;
        const Pixels c = pixels_;
        for (std::int32_t y = y1; y <= y2; ++y) {
            if constexpr (kLoop == Loop::memset_bytes) {
                std::memset(address(c, x1, y), static_cast<int>(blue_of(colour)),
                            3 * static_cast<std::size_t>(x2 - x1 + 1));
            } else {
                for (std::int32_t x = x1; x <= x2; ++x) plot(c, x, y, colour);
            }
        }
    }

    std::ptrdiff_t row_size_;
    std::vector<std::uint8_t> bytes_;
    Pixels pixels_;
};

}  // namespace

int main(int argc, char** argv) { return bench_main<LimitCanvas>(argc, argv); }
