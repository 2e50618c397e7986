/*
 * Answers whether new footprints overlap any gathered so far. Each cell heads a linked list
 * threaded by index through next_ and owner_, and a footprint is entered in every cell its box
 * reaches. Until Reset has sized the grid, CellsOf finds no cells and so nothing overlaps.
 */
#include "app/draw/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace eggspin {

void CoverageGrid::Reset(int width, int height) {
    // Rounds up so that a partly filled last cell counts: 100 pixels give 131 / 32 = 4 cells.
    cellsX_ = std::max(1, (width + kCell - 1) / kCell);
    cellsY_ = std::max(1, (height + kCell - 1) / kCell);
    head_.assign(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsY_), -1);
    next_.reserve(8192);
    owner_.reserve(8192);
    parts_.reserve(4096);
    touched_.reserve(head_.size());
    asked_.reserve(4096);
    Clear();
}

void CoverageGrid::Clear() {
    // Only cells that received an entry are reset, so the cost follows what was added rather than
    // the size of the grid.
    for (int cell : touched_) head_[static_cast<size_t>(cell)] = -1;
    touched_.clear();
    next_.clear();
    owner_.clear();
    parts_.clear();
    asked_.clear();
}

bool CoverageGrid::CellsOf(const RectF& box, int& x0, int& y0, int& x1, int& y1) const {
    x0 = std::max(0, static_cast<int>(std::floor(box.x / kCell)));
    y0 = std::max(0, static_cast<int>(std::floor(box.y / kCell)));
    // The far edge is inclusive: a box from x = 30 with width 34 ends at 64 and takes cells 0 to
    // 2.
    x1 = std::min(cellsX_ - 1, static_cast<int>(std::floor((box.x + box.w) / kCell)));
    y1 = std::min(cellsY_ - 1, static_cast<int>(std::floor((box.y + box.h) / kCell)));
    return x0 <= x1 && y0 <= y1;
}

void CoverageGrid::Add(const Footprint* parts, int count) {
    for (int p = 0; p < count; ++p) {
        const int index = static_cast<int>(parts_.size());
        // Stored before the cell test so that parts_ and asked_ share one index. A footprint off
        // the grid is kept, but no cell leads to it.
        parts_.push_back(parts[p]);
        asked_.push_back(0);
        int x0, y0, x1, y1;
        if (!CellsOf(parts[p].box, x0, y0, x1, y1)) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int cell = y * cellsX_ + x;
                int& head = head_[static_cast<size_t>(cell)];
                if (head < 0) touched_.push_back(cell);
                next_.push_back(head);
                owner_.push_back(index);
                head = static_cast<int>(owner_.size()) - 1;
            }
    }
}

bool CoverageGrid::Overlaps(const Footprint* parts, int count) const {
    if (parts_.empty()) return false;
    for (int p = 0; p < count; ++p) {
        // Each stored footprint is tested once per question, however many cells they share.
        if (++question_ == 0) {
            // Zero marks a footprint not yet asked about, so when the counter wraps the old marks
            // are wiped and counting resumes at 1.
            std::fill(asked_.begin(), asked_.end(), 0);
            question_ = 1;
        }
        int x0, y0, x1, y1;
        if (!CellsOf(parts[p].box, x0, y0, x1, y1)) continue;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int e = head_[static_cast<size_t>(y * cellsX_ + x)]; e >= 0; e = next_[static_cast<size_t>(e)]) {
                    const auto owner = static_cast<size_t>(owner_[static_cast<size_t>(e)]);
                    if (asked_[owner] == question_) continue;
                    asked_[owner] = question_;
                    if (Footprint::Overlap(parts[p], parts_[owner])) return true;
                }
    }
    return false;
}

}  // namespace eggspin
