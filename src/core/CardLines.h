#pragma once
// Walking the lines of a square bingo card: which lines pass through a cell and
// how many marked cells run on from it. BingoLand's 5 x 5 card and the bingo
// chance's 3 x 3 card count their lines the same way.
#include <array>
#include <cstdint>

#include "core/Grid.h"

namespace eggspin::cardlines {

// Line directions, numbered as the card engines number them.
inline constexpr int32_t kHorizontal = 0;
inline constexpr int32_t kVertical = 1;
inline constexpr int32_t kDiagonal = 2;      // cells (k, k)
inline constexpr int32_t kAntiDiagonal = 3;  // cells (k, size - 1 - k)

struct Step {
    int32_t row;
    int32_t col;
    constexpr Step reversed() const { return {-row, -col}; }
};

// The step towards the start of each direction: column 0, row 0, (0, 0), (0, size - 1).
inline constexpr std::array<Step, 4> kTowardsStart = {Step{0, -1}, Step{-1, 0}, Step{-1, -1}, Step{-1, 1}};

// Rows and columns pass through every cell; a diagonal only through the cells on it.
inline bool liesOn(int32_t size, int32_t row, int32_t col, int32_t direction) {
    switch (direction) {
        case kHorizontal:
        case kVertical:
            return true;
        case kDiagonal:
            return row == col;
        case kAntiDiagonal:
            return row + col == size - 1;
        default:
            return false;
    }
}

// Marked cells (non-zero in `marks`) in unbroken sequence from the neighbour of
// (row, col) onwards, the cell itself not counted.
inline int32_t markedBeside(const Grid<int32_t>& marks, int32_t row, int32_t col, Step step) {
    int32_t count = 0;
    for (int32_t r = row + step.row, c = col + step.col; marks.Contains(r, c) && marks(r, c) != 0;
         r += step.row, c += step.col)
        ++count;
    return count;
}

}  // namespace eggspin::cardlines
