#pragma once
// Card logic of BingoLand: a 5 x 5 card holding 1..25, the landed marks, the
// display status of every cell, line lengths through a number and the turns of
// the four 2 x 2 corner blocks. No scene here; the table draws from these grids.
#include <cstdint>

#include "core/Grid.h"

namespace eggspin {

class BingoLandEngine {
public:
    static constexpr int32_t SIZE = 5;

    // Cell status.
    static constexpr int32_t STATUS_NORMAL = 0;     // not landed, landing it completes no line
    static constexpr int32_t STATUS_BALLIN = 1;     // landed, on no line
    static constexpr int32_t STATUS_CANDIDATE = 2;  // not landed, landing it completes a line of 3 or more
    static constexpr int32_t STATUS_BINGO = 3;      // landed and on a line of 3 or more

    // Line directions; only the two long diagonals count as diagonal lines.
    static constexpr int32_t DIR_HORIZONTAL = 0;
    static constexpr int32_t DIR_VERTICAL = 1;
    static constexpr int32_t DIR_HVSIDE = 2;  // cells (k, k)
    static constexpr int32_t DIR_VHSIDE = 3;  // cells (k, 4 - k)

    // The one card of the program, [row, column], row 0 at the top.
    static Grid<int32_t> NumberMap;  // a permutation of 1..25
    static Grid<int32_t> BallInMap;  // 1 where the number has landed this round
    static Grid<int32_t> StatusMap;  // recomputed from BallInMap by updateStatusMap

    // Writes 1..25 in row order, then shuffles the card.
    static void initNumberMap();
    static void initStatusMap();
    static void initBallInMap();

    // Marks the number's cell (a number off the card marks nothing) and recomputes the statuses.
    static void setBallInNumber(int32_t number);
    static void setBallIn(CellPos cell);
    // STATUS_NORMAL for a number off the card.
    static int32_t getNumberStatus(int32_t number);
    // The cell holding the number, scanning row by row; (-1, -1) when off the card.
    static CellPos getNumberPos(int32_t number);
    static void updateStatusMap();

    // Line test for a marked cell; writes STATUS_BINGO on success.
    static bool checkBingoNumber(int32_t row, int32_t col);
    // Line test for an unmarked cell; writes STATUS_CANDIDATE on success.
    static bool checkCandidateNumber(int32_t row, int32_t col);

    // Length 3, 4 or 5 of the line through the number in one direction, else 0.
    static int32_t checkBingoResult(int32_t number, int32_t direction);
    static int32_t checkBingoResult(CellPos cell, int32_t direction);
    // Length (3 or 4) of the line that already lay beside the number in one direction, else 0.
    static int32_t checkBingoRepeat(int32_t number, int32_t direction);
    static int32_t checkBingoRepeat(CellPos cell, int32_t direction);
    // The longest line through the number over the four directions, else 0.
    static int32_t checkBingoResult(int32_t number);
    // The longest line of 3 or more beside the number on any one side, else 0.
    static int32_t checkBingoRepeat(int32_t number);
    // True when the number is marked and lies on a horizontal line of 3 or more.
    static bool checkLineBingoResult(int32_t number);
    static bool checkLineBingoResult(CellPos cell);

    // Turns corner block 1..4 (top-left, top-right, bottom-left, bottom-right)
    // clockwise, marks included; any other value turns nothing. Statuses follow.
    static void updateRotateAction(int32_t Part);

    // Puts back the card the program starts with: 1..25 in row order, nothing marked.
    static void resetStatics();
    // Installs a known card (a 5 x 5 permutation of 1..25) and recomputes the
    // statuses from the current marks; any other grid is refused with a log line.
    static bool setNumberMap(const Grid<int32_t>& card);
};

}  // namespace eggspin
