/*
 * Places rendered ink by two routes: into a cell whose size the caller has fixed, or into a record
 * sized here from the advance or the ink. Both first find the ink's extent, then choose shifts,
 * and then copy pixel by pixel while counting what falls outside. Along the way each change is
 * appended to a text ending in "; ", and the last separator is cut off before the text is
 * returned. The cell route clips whatever does not fit, while the advance route throws InputError
 * when the record cannot hold the box.
 */
#include "placement.hpp"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace fontconv {
namespace {

std::string plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

// The cell must arrive with its size set and its coverage allocated, as only ink pixels are
// written and the background stays as it was. Bitmap row r goes to cell row top + r.
std::string fit_into_cell(const std::vector<uint8_t>& bitmap, int bw, int bh, int left, int top,
                          Glyph& cell) {
    auto ink = [&](int r, int c) { return bitmap[static_cast<size_t>(r * bw + c)] != 0; };
    auto row_has_ink = [&](int r) {
        for (int c = 0; c < bw; ++c)
            if (ink(r, c)) return true;
        return false;
    };

    int first = -1, last = -1, col_first = bw, col_last = -1;
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c)
            if (ink(r, c)) {
                if (first < 0) first = r;
                last = r;
                col_first = std::min(col_first, c);
                col_last = std::max(col_last, c);
            }
    // A blank bitmap leaves the cell untouched; the steps below need a valid first row.
    if (first < 0) return {};

    std::ostringstream done;
    // One shift per bitmap row lets the mark move while the letter stays.
    std::vector<int> row_shift(static_cast<size_t>(bh), 0);

    // A mark above the letter that sticks out of the top: bring it down into
    // the blank rows that separate it from the letter, never onto the letter.
    const int overflow = -(top + first);
    // overflow is the number of rows from the first ink row to the cell's top: top -3 and first 1
    // give 2.
    if (overflow > 0) {
        // The mark is the unbroken run of ink rows from the top. If the ink has no blank row below
        // that run, there is no separate letter and nothing moves.
        int mark_end = first;
        while (mark_end + 1 < bh && row_has_ink(mark_end + 1)) ++mark_end;
        int gap = 0;
        while (mark_end + 1 + gap <= last && !row_has_ink(mark_end + 1 + gap)) ++gap;
        const bool letter_below = mark_end + 1 + gap <= last;
        if (letter_below && gap > 0) {
            // With an overflow of 2 and a gap of 1 the mark moves 1 row, now touches the letter,
            // and its top row is still clipped.
            const int shift = std::min(overflow, gap);
            for (int r = first; r <= mark_end; ++r) row_shift[static_cast<size_t>(r)] = shift;
            done << "mark above moved down " << plural(shift, "row") << "; ";
        }
    }

    // Sticking out on one side with room on the other: slide back.
    int dx = 0;
    const int ink_left = left + col_first, ink_right = left + col_last;
    // In a cell 8 wide, ink in columns -2 to 4 moves right by min(2, 3) = 2. Ink in columns -2 to
    // 6 has room for 1, so one column stays outside.
    if (ink_left < 0 && ink_right < cell.width - 1) {
        dx = std::min(-ink_left, cell.width - 1 - ink_right);
        done << "moved right " << plural(dx, "column") << "; ";
    } else if (ink_right > cell.width - 1 && ink_left > 0) {
        dx = -std::min(ink_right - (cell.width - 1), ink_left);
        done << "moved left " << plural(-dx, "column") << "; ";
    }

    int clipped_above = 0, clipped_below = 0, clipped_side = 0;
    for (int r = 0; r < bh; ++r)
        for (int c = 0; c < bw; ++c) {
            if (!ink(r, c)) continue;
            const int x = left + c + dx, y = top + r + row_shift[static_cast<size_t>(r)];
            // The tests run in this order so that a pixel outside a corner is counted once, as
            // above or below.
            if (y < 0) {
                ++clipped_above;
            } else if (y >= cell.height) {
                ++clipped_below;
            } else if (x < 0 || x >= cell.width) {
                ++clipped_side;
            } else {
                cell.coverage[static_cast<size_t>(y * cell.width + x)] =
                    bitmap[static_cast<size_t>(r * bw + c)];
            }
        }
    if (clipped_above) done << "clipped " << plural(clipped_above, "ink pixel") << " above; ";
    if (clipped_below) done << "clipped " << plural(clipped_below, "ink pixel") << " below; ";
    if (clipped_side) done << "clipped " << plural(clipped_side, "ink pixel") << " at the sides; ";

    std::string text = done.str();
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

std::string fit_into_advance(const Bitmap& bm, int advance, const AdvanceBox& rules, Glyph& g) {
    // The ink's extent in the bitmap.
    int first = -1, last = -1, col_first = bm.width, col_last = -1;
    for (int r = 0; r < bm.height; ++r)
        for (int c = 0; c < bm.width; ++c)
            if (bm.coverage[static_cast<size_t>(r) * static_cast<size_t>(bm.width) +
                            static_cast<size_t>(c)]) {
                if (first < 0) first = r;
                last = r;
                col_first = std::min(col_first, c);
                col_last = std::max(col_last, c);
            }
    // A blank glyph keeps the width derived from its advance, even in ink mode, since there is no
    // ink to measure.
    const bool blank = first < 0;
    const bool by_face = rules.advance == Advance::face;
    std::ostringstream done;

    // The library adds a one-pixel gap after every glyph, so a record of
    // width advance - 1 moves the pen by the face's own advance.
    int width = std::max(advance - 1, 0);
    // Advance 0 gives a record of width 0, and the gap alone still moves the pen by 1.
    if (advance < 1 && by_face)
        done << "advance " << advance << ", the pen moves 1, the format's least; ";
    int dx = 0;  // columns the ink moves from its bearing
    if (!blank) {
        const int ink_left = bm.left + col_first, ink_right = bm.left + col_last;
        const int ink_width = col_last - col_first + 1;
        if (!by_face) {
            width = ink_width;
            dx = -ink_left;
        } else if (ink_width <= width) {
            // The ink fits the width, so one slide is enough. With advance 8 the width is 7; ink
            // in columns 2 to 7 would cover the gap column and moves left by 1.
            if (ink_left < 0) {
                dx = -ink_left;
                done << "left bearing " << ink_left << ", moved right " << plural(dx, "column")
                     << "; ";
            } else if (ink_right > width - 1) {
                dx = width - 1 - ink_right;
                done << "moved left " << plural(-dx, "column") << " off the gap; ";
            }
        } else if (!rules.keep_pitch) {
            // With width 7 and ink 9 columns wide the record becomes 9 wide, and the pen moves 10
            // where the face advances 8.
            dx = -ink_left;
            done << "ink " << ink_width << " columns wide: widened from " << width << " to "
                 << ink_width << ", the pen moves " << ink_width + 1 << " where the face advances "
                 << advance;
            if (dx)
                done << ", ink moved " << (dx > 0 ? "right " : "left ")
                     << plural(std::abs(dx), "column");
            done << "; ";
            width = ink_width;
        } else {
            // A monospace face keeps its pitch: the ink starts at the box's
            // first column at the latest, and what is left over is clipped.
            dx = ink_left < 0 ? -ink_left : -std::min(ink_left, ink_right - (width - 1));
            // Ink this wide lands at column 0 from either side. In a width of 7, ink in columns 1
            // to 8 moves left by min(1, 2) = 1, and its last column is clipped.
            if (dx)
                done << "moved " << (dx > 0 ? "right " : "left ") << plural(std::abs(dx), "column")
                     << "; ";
        }
    }
    if (width > 255)
        throw InputError{code_point_name(g.code_point) + ": " + std::to_string(width) +
                         " columns are more than a glyph record holds (255)"};

    // Rows: from the face's ascent to its descent, or the ink's own rows;
    // the box always reaches the baseline, as the record's descent counts
    // from its bottom.
    const int ink_up = blank ? 0 : bm.top - first;       // ink rows above the baseline
    const int ink_down = blank ? 0 : last + 1 - bm.top;  // and below it
    // Ink wholly above the baseline gives a negative ink_down: top 10 with ink rows 0 to 3 gives 4
    // - 10 = -6. Clamping it to 0 leaves up at 10 and the box ending at the baseline.
    int up = std::max(ink_up, 0), down = std::max(ink_down, 0);
    if (by_face) {
        // Ink that reaches beyond the face's ascent or descent enlarges the box rather than being
        // cut.
        const int face_up = std::max(rules.ascent, up), face_down = std::max(rules.descent, down);
        if (face_up + face_down <= 255 &&
            bitmap_bytes(width, face_up + face_down, rules.bits_per_pixel) <= record_bitmap_bytes) {
            up = face_up;
            // Trimming is all or nothing: both sides fall back to the ink's rows, and a note is
            // made only if that changes the box.
            down = face_down;
        } else if (face_up != up || face_down != down) {
            done << "rows trimmed to the ink's " << up + down << " to fit the record; ";
        }
    }
    const long bytes = bitmap_bytes(width, up + down, rules.bits_per_pixel);
    if (up + down > 255 || bytes > record_bitmap_bytes)
        throw InputError{code_point_name(g.code_point) + ": " + std::to_string(width) + " x " +
                         std::to_string(up + down) + " pixels take " + std::to_string(bytes) +
                         " bytes, more than the glyph record's " +
                         std::to_string(record_bitmap_bytes) +
                         " (a smaller --size or --bits 1 would fit; or leave it out of the list)"};

    g.width = width;
    g.height = up + down;
    g.descent = down;
    g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
    int clipped = 0;
    for (int r = 0; r < bm.height; ++r)
        for (int c = 0; c < bm.width; ++c) {
            const uint8_t v = bm.coverage[static_cast<size_t>(r) * static_cast<size_t>(bm.width) +
                                          static_cast<size_t>(c)];
            if (!v) continue;
            // Only columns need a range check: up is at least top - first and down at least last +
            // 1 - top, so an ink row always falls inside the box. Columns can fall outside only
            // where the pitch is kept.
            const int x = bm.left + c + dx, y = up - bm.top + r;
            if (x < 0 || x >= g.width) {
                ++clipped;
            } else {
                g.coverage[static_cast<size_t>(y) * static_cast<size_t>(g.width) +
                           static_cast<size_t>(x)] = v;
            }
        }
    if (clipped)
        done << "clipped " << plural(clipped, "ink pixel") << " at the sides to keep the pitch; ";

    std::string text = done.str();
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
}

}  // namespace fontconv
