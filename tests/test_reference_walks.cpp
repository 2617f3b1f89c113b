// The plain walkers of the reference road make exactly the plots of the
// library's walkers, unbounded: the same positions and colours in the same
// order, each as often. Bytes alone would not show an opaque pixel plotted
// twice, or two plots swapped.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "primitives/circle_fill.hpp"
#include "primitives/circle_walk.hpp"
#include "primitives/ellipse_fill.hpp"
#include "primitives/ellipse_walk.hpp"
#include "primitives/line_walk.hpp"
#include "primitives/rectangle_walk.hpp"
#include "primitives/thick_line_walk.hpp"
#include "reference/plain_circles.hpp"
#include "reference/plain_lines.hpp"
#include "reference/plain_rectangles.hpp"
#include "reference/plain_thick_lines.hpp"
#include "support/recorder.hpp"

namespace {

using veltrane::test::Plot;
using veltrane::test::Recorder;
namespace reference = veltrane::reference;

// Four coordinates, a size (radius, thickness) and a width for one call.
struct Args {
    // Each family reads just the fields its shape takes, so one case list serves them all: the
    // circles use a, b and size, the thick lines a to d and width, the thick rectangle a to d and
    // size.
    int32_t a, b, c, d, size;
    float width;
};

struct Family {
    const char* name;
    // A Recorder is passed by value but is built on the address of the test's vector, so the plots
    // are still in that vector once the call has returned.
    std::function<void(const Args&, Recorder)> plain, walked;
};

// The four bytes all differ, so a walker that mixed up two channels would show in the recorded
// colours.
constexpr uint32_t kInk = 0x4080C07Fu;

const Family kFamilies[] = {
    {"line", [](const Args& g, Recorder r) { reference::plain_line(g.a, g.b, g.c, g.d, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_line(g.a, g.b, g.c, g.d, kInk, r); }},
    {"aa line",
     [](const Args& g, Recorder r) { reference::plain_aa_line(g.a, g.b, g.c, g.d, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_aa_line(g.a, g.b, g.c, g.d, kInk, r); }},
    {"thick aa line",
     [](const Args& g, Recorder r) {
         reference::plain_thick_aa_line(g.a, g.b, g.c, g.d, g.width, kInk, r);
     },
     [](const Args& g, Recorder r) {
         // This shade gets 0x4080C000, the ink with its low byte cleared, while the plain walker
         // gets all of kInk. The lists can match only if the plain walker's colours do not depend
         // on that low byte.
         veltrane::walk_thick_line(g.a, g.b, g.c, g.d, g.width,
                                   veltrane::ThickAaShade<Recorder>{r, kInk & 0xFFFFFF00u},
                                   veltrane::kWholePlane);
     }},
    {"thick line",
     [](const Args& g, Recorder r) {
         reference::plain_thick_line(g.a, g.b, g.c, g.d, g.width, kInk, r);
     },
     [](const Args& g, Recorder r) {
         // The same walk as for the thick aa line, told apart by the shade alone, which here takes
         // the ink whole.
         veltrane::walk_thick_line(g.a, g.b, g.c, g.d, g.width,
                                   veltrane::ThickSolidShade<Recorder>{r, kInk},
                                   veltrane::kWholePlane);
     }},
    {"circle",
     [](const Args& g, Recorder r) { reference::plain_circle(g.a, g.b, g.size, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_circle(g.a, g.b, g.size, kInk, r); }},
    {"filled circle",
     [](const Args& g, Recorder r) { reference::plain_filled_circle(g.a, g.b, g.size, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_filled_circle(g.a, g.b, g.size, kInk, r); }},
    {"ellipse",
     [](const Args& g, Recorder r) { reference::plain_ellipse(g.a, g.b, g.c, g.d, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_ellipse(g.a, g.b, g.c, g.d, kInk, r); }},
    {"filled ellipse",
     [](const Args& g, Recorder r) {
         reference::plain_filled_ellipse(g.a, g.b, g.c, g.d, kInk, r);
     },
     [](const Args& g, Recorder r) { veltrane::walk_filled_ellipse(g.a, g.b, g.c, g.d, kInk, r); }},
    {"rectangle",
     [](const Args& g, Recorder r) { reference::plain_rectangle(g.a, g.b, g.c, g.d, kInk, r); },
     [](const Args& g, Recorder r) { veltrane::walk_rectangle(g.a, g.b, g.c, g.d, kInk, r); }},
    {"thick rectangle",
     [](const Args& g, Recorder r) {
         reference::plain_thick_rectangle(g.a, g.b, g.c, g.d, g.size, kInk, r);
     },
     [](const Args& g, Recorder r) {
         veltrane::walk_thick_rectangle(g.a, g.b, g.c, g.d, g.size, kInk, r);
     }},
    {"filled rectangle",
     [](const Args& g, Recorder r) {
         reference::plain_filled_rectangle(g.a, g.b, g.c, g.d, kInk, r);
     },
     [](const Args& g, Recorder r) {
         veltrane::walk_filled_rectangle(g.a, g.b, g.c, g.d, kInk, r);
     }},
};

}  // namespace

// Small shapes of every orientation and degenerate size, corners in either
// order, negative radii and thicknesses, widths from below -1 to wide and
// NaN, and the corners of the 32-bit plane for the shapes whose walks stay
// short there.
TEST(ReferenceWalks, PlotWhatTheLibraryWalkersPlotInTheirOrder) {
    // The fixed seed makes a failing case come back on the next run with the same standard
    // library; another library's distributions may draw other numbers.
    std::mt19937 rng(1225u);
    std::uniform_int_distribution<int32_t> coord(-12, 12), size(-3, 14);
    // The random cases pick from this array with % 8, so that number must change with the count of
    // entries.
    const float widths[] = {-1.5f, 0.0f, 0.5f, 1.0f, 2.0f, 3.5f, 7.0f, NAN};
    // No window cuts these walks and every plot is stored, so cases at the ends of the range must
    // stay short: the INT32_MIN line keeps one x and runs from y 5 to 9, the INT32_MAX one spans
    // four columns.
    std::vector<Args> cases = {
        {0, 0, 6, 4, 0, 1.0f},
        {0, 0, 7, 5, 1, 2.0f},
        {0, 0, 0, 2, -3, 0.0f},
        {0, 0, 3, 6, 2, 3.0f},
        {0, 0, 2, 7, 5, 1.0f},
        {2, 2, 2, 2, 0, 0.5f},
        {INT32_MIN, 5, INT32_MIN, 9, INT32_MIN, 2.0f},
        {INT32_MAX, 3, INT32_MAX - 4, 0, 3, 1.0f},
    };
    for (int i = 0; i < 400; ++i) {
        // A braced list is evaluated left to right, so the draws fill a, b, c, d, size and width
        // in that order.
        cases.push_back(
            {coord(rng), coord(rng), coord(rng), coord(rng), size(rng), widths[rng() % 8]});
    }
    for (const Family& f : kFamilies) {
        for (const Args& g : cases) {
            // Declared inside the loop so that both lists start empty for each case.
            std::vector<Plot> plain, walked;
            f.plain(g, Recorder{&plain});
            f.walked(g, Recorder{&walked});
            // Two empty lists count as equal, which is how a shape that plots nothing passes. The
            // first mismatch ends the whole test, so later families are not tried.
            ASSERT_EQ(plain, walked) << f.name << " " << g.a << "," << g.b << "," << g.c << ","
                                     << g.d << " size " << g.size << " width " << g.width;
        }
    }
}
