#pragma once
// Footprints gathered on a coarse grid of the output, to ask quickly whether
// something new would overlap any of them: only footprints sharing a cell with
// it are tested shape against shape.
#include <cstdint>
#include <vector>

#include "app/draw/Footprint.h"
#include "app/draw/Pixels.h"

namespace eggspin {

class CoverageGrid {
public:
    static constexpr int kCell = 32;  // pixels a side

    void Reset(int width, int height);
    void Clear();
    bool Empty() const { return parts_.empty(); }
    void Add(const Footprint* parts, int count);
    bool Overlaps(const Footprint* parts, int count) const;

private:
    bool CellsOf(const RectF& box, int& x0, int& y0, int& x1, int& y1) const;

    int cellsX_ = 0, cellsY_ = 0;
    std::vector<int> head_;   // per cell, its last entry (-1: none)
    std::vector<int> next_;   // per entry, the cell's entry before it
    std::vector<int> owner_;  // per entry, the footprint
    std::vector<Footprint> parts_;
    std::vector<int> touched_;             // cells with entries, to clear
    mutable std::vector<uint32_t> asked_;  // per footprint, the last question it was tested for
    mutable uint32_t question_ = 0;
};

}  // namespace eggspin
