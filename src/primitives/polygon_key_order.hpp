// Items of one row taken in order of their key, without a list of them: the
// polygon's edge crossings and the polylines' runs are worked out afresh from
// the caller's points for each row, so nothing is allocated and nothing is
// kept between rows.
//
// A row is handled in passes of at most kBatch items. Each pass works out
// every item, keeps the kRowBatch smallest keys after the last one handled
// (on the stack, a heap once it is full), and hands them on in order. A row with m items takes
// ceil((m + 1) / kBatch) passes over the n items, each pass O(n log kBatch).
#pragma once

#include <algorithm>
#include <cstdint>

namespace veltrane {

// An item of a row: its key (a column), the index of the edge or segment it
// comes from, which breaks ties so that the order is total, and a value the
// visitor reads (a winding step or the end of a run).
struct RowItem {
    int64_t key;
    int64_t index;
    int64_t value;
};

// The order of a row's items, as a type so that the sorting inlines it.
struct RowItemBefore {
    bool operator()(const RowItem& a, const RowItem& b) const {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    }
};

inline constexpr int kRowBatch = 64;

// Calls visit(item) for every item of the row in increasing (key, index)
// order. item_of(i, item) fills in the item of index i, 0 <= i < count, and
// returns false when i has none on this row. work(count) is told of every
// pass, so that tests can count what a row costs.
template <class ItemOf, class Visit, class Work>
void visit_row_in_order(int64_t count, ItemOf&& item_of, Visit&& visit, Work&& work) {
    constexpr RowItemBefore before{};
    RowItem batch[kRowBatch];
    RowItem last{0, 0, 0};
    bool after_last = false;
    for (;;) {
        // The first kBatch items are taken as they come; from then on the
        // batch is a heap whose top is the largest kept, replaced by any
        // smaller item.
        int size = 0;
        bool heap = false;
        work(count);
        for (int64_t i = 0; i < count; ++i) {
            RowItem item;
            if (!item_of(i, item)) continue;
            item.index = i;
            if (after_last && !before(last, item)) continue;
            if (size < kRowBatch) {
                batch[size++] = item;
                if (size == kRowBatch) {
                    std::make_heap(batch, batch + size, before);
                    heap = true;
                }
            } else if (before(item, batch[0])) {
                std::pop_heap(batch, batch + size, before);
                batch[size - 1] = item;
                std::push_heap(batch, batch + size, before);
            }
        }
        if (heap) {
            std::sort_heap(batch, batch + size, before);
        } else {
            std::sort(batch, batch + size, before);
        }
        for (int k = 0; k < size; ++k) visit(batch[k]);
        if (size < kRowBatch) return;
        last = batch[size - 1];
        after_last = true;
    }
}

}  // namespace veltrane
