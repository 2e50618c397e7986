/*
 * Hands out rectangles on square pages by first fit, and takes them back. Add rounds the height to
 * a row height and tries the pages in order through AddOn, opening a page when none has room.
 * Remove finds the row again by page and y, so a place must come back as it was given, and once.
 * Between them they keep each row's count, used width and free slots in step.
 */
#include "app/draw/ShelfPacker.h"

#include <algorithm>
#include <cstddef>

namespace eggspin {

// Rounds up: 50 gives 56, 64 stays 64, 65 gives 80.
int ShelfPacker::RowHeight(int h) {
    // A few heights only, so rows fill up: eighths under 64 pixels, sixteenths above.
    return h <= 64 ? (h + 7) / 8 * 8 : (h + 15) / 16 * 16;
}

// Expects place.page to be set already and w to fit the page; fills in the rest only on success.
bool ShelfPacker::AddOn(Page& page, int w, int rowHeight, Place& place) {
    for (Shelf& shelf : page.shelves) {
        // An empty row takes any picture it is high enough for.
        if (shelf.used == 0 && shelf.h >= rowHeight && w <= pageSize_) {
            // The place takes the row's full height, which may exceed rowHeight.
            place = {place.page, 0, shelf.y, w, shelf.h};
            shelf.end = w;
            shelf.used = 1;
            return true;
        }
        if (shelf.h != rowHeight) continue;
        for (std::size_t i = 0; i < shelf.free.size(); ++i) {
            if (shelf.free[i].w < w) continue;
            // The rest of the slot stays free.
            Slot& slot = shelf.free[i];
            place = {place.page, slot.x, shelf.y, w, shelf.h};
            slot.x += w;
            slot.w -= w;
            if (slot.w == 0) shelf.free.erase(shelf.free.begin() + static_cast<long>(i));
            ++shelf.used;
            return true;
        }
        if (shelf.end + w <= pageSize_) {
            place = {place.page, shelf.end, shelf.y, w, shelf.h};
            shelf.end += w;
            ++shelf.used;
            return true;
        }
    }
    if (page.end + rowHeight > pageSize_) return false;
    page.shelves.push_back({page.end, rowHeight, w, 1, {}});
    place = {place.page, 0, page.end, w, rowHeight};
    page.end += rowHeight;
    return true;
}

ShelfPacker::Place ShelfPacker::Add(int w, int h) {
    Place place;
    if (w <= 0 || h <= 0 || w > pageSize_ || h > pageSize_) return place;
    // Rounding may pass the page's edge: on a page of 100, a height of 97 rounds to 112 and is cut
    // to 100.
    const int rowHeight = RowHeight(h) > pageSize_ ? pageSize_ : RowHeight(h);
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        place.page = static_cast<int>(p);
        if (AddOn(pages_[p], w, rowHeight, place)) return place;
    }
    pages_.emplace_back();
    place.page = static_cast<int>(pages_.size() - 1);
    // Cannot fail: the page is empty and both sizes were held to its size above.
    AddOn(pages_.back(), w, rowHeight, place);
    return place;
}

void ShelfPacker::Remove(const Place& place) {
    if (place.page < 0 || place.page >= PageCount()) return;
    for (Shelf& shelf : pages_[static_cast<size_t>(place.page)].shelves) {
        if (shelf.y != place.y) continue;
        if (--shelf.used <= 0) {
            shelf = {shelf.y, shelf.h, 0, 0, {}};
            // Empty rows at the page's end are the page's again, for rows of any height.
            Page& page = pages_[static_cast<std::size_t>(place.page)];
            // An empty row with used rows below it stays, since their y must not move.
            while (!page.shelves.empty() && page.shelves.back().used == 0) {
                page.end = page.shelves.back().y;
                page.shelves.pop_back();
            }
            return;
        }
        // Neighbouring free slots become one; free space at the row's end is the row's again.
        shelf.free.push_back({place.x, place.w});
        // Merging compares each slot only with the one before it, so they must be in x order.
        std::sort(shelf.free.begin(), shelf.free.end(), [](const Slot& a, const Slot& b) { return a.x < b.x; });
        std::vector<Slot> merged;
        for (const Slot& slot : shelf.free) {
            if (!merged.empty() && merged.back().x + merged.back().w == slot.x)
                merged.back().w += slot.w;
            else
                merged.push_back(slot);
        }
        // With end at 100, a last slot at 60 of width 40 moves end back to 60.
        if (!merged.empty() && merged.back().x + merged.back().w == shelf.end) {
            shelf.end = merged.back().x;
            merged.pop_back();
        }
        shelf.free = std::move(merged);
        return;
    }
}

}  // namespace eggspin
