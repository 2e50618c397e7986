#pragma once
// Card logic of the bingo chance: a 3 x 3 card with a free centre whose eight
// numbered cells are dealt from a shuffled 1..25. Tracks the marks, the reach
// cells and which lines a newly marked number completes. No scene here; the
// bingo chance's table owns one.
#include <cstdint>

#include "core/Grid.h"

namespace eggspin {

class BingoChanceEngine {
public:
    static constexpr int32_t SIZE = 3;
    static constexpr int32_t DECK_SIZE = 5;
    // The free centre holds a number that no ball carries.
    static constexpr int32_t FREE_NUMBER = 26;

    // Cell status.
    static constexpr int32_t STATUS_NORMAL = 0;     // unmarked
    static constexpr int32_t STATUS_BALLIN = 1;     // marked (the free centre always)
    static constexpr int32_t STATUS_CANDIDATE = 2;  // unmarked, and marking it completes a line

    // Line directions.
    static constexpr int32_t DIR_HORIZONTAL = 0;
    static constexpr int32_t DIR_VERTICAL = 1;
    static constexpr int32_t DIR_HVSIDE = 2;  // row = column
    static constexpr int32_t DIR_VHSIDE = 3;  // row + column = 2

    // The start state: the deck 1..25 in row order and the card dealt from it
    // unshuffled, only the centre marked.
    BingoChanceEngine();

    // [row, column], row 0 at the top.
    Grid<int32_t> AllNumberMap;  // 5 x 5 deck the card is dealt from
    Grid<int32_t> NumberMap;     // 3 x 3 card, centre FREE_NUMBER
    Grid<int32_t> BallInMap;     // 1 where marked
    Grid<int32_t> StatusMap;

    // Deals a new card: the top-left 3 x 3 of the reshuffled deck, with the free centre.
    void initNumberMap();
    // Unmarks every cell but the centre, which stays marked.
    void initBallInMap();
    // Every cell STATUS_NORMAL, the centre STATUS_BALLIN.
    void initStatusMap();

    // STATUS_NORMAL for a number off the card.
    int32_t getNumberStatus(int32_t number) const;
    // False when the number's cell is already marked; otherwise marks it (if on
    // the card), recomputes the statuses and returns true.
    bool setBallInNumber(int32_t number);
    void updateStatusMap();
    // Whether the cell is a reach; writes STATUS_CANDIDATE when it is.
    bool checkCandidateNumber(int32_t row, int32_t col);
    // The cell holding the number, scanning row by row; (-1, -1) when off the card.
    CellPos getNumberPos(int32_t number) const;
    // The line kind (GEME_BINGOCHANCE_*) completed through the number in one direction, or NONE.
    int32_t checkBingoResult(int32_t number, int32_t direction) const;

    // Installs a known card (3 x 3, centre FREE_NUMBER, eight distinct numbers of
    // 1..25) and recomputes the statuses from the current marks; anything else is
    // refused with a log line.
    bool setNumberMap(const Grid<int32_t>& card);
};

}  // namespace eggspin
