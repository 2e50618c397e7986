#pragma once
// Field logic of RockCrush: a 6 x 6 field of numbered rocks and item cells in
// which the bulldozer digs. No scene here; the table moves the bulldozer,
// empties the cells it drives through and draws the field from NumberMap.
#include <cstdint>

#include "core/Grid.h"

namespace eggspin {

class RockCrushEngine {
public:
    static constexpr int32_t ROWS = 6;
    static constexpr int32_t COLS = 6;

    // Cell codes.
    static constexpr int32_t CODE_EMPTY = 0;  // dug out, or the bulldozer's cell
    static constexpr int32_t CODE_ROCK_FIRST = 1;
    static constexpr int32_t CODE_ROCK_LAST = 25;
    static constexpr int32_t CODE_EGG = 26;
    static constexpr int32_t CODE_PRESENT = 27;
    static constexpr int32_t CODE_COIN_FIRST = 28;  // four coins, 28..31
    static constexpr int32_t CODE_COIN_LAST = 31;
    static constexpr int32_t CODE_BOMB_FIRST = 32;  // two bombs, 32..33
    static constexpr int32_t CODE_BOMB_LAST = 33;
    static constexpr int32_t CODE_ROCKET_COLUMN = 34;
    static constexpr int32_t CODE_ROCKET_ROW = 35;
    static constexpr int32_t CODE_COUNT = 35;  // codes 1..35 each lie once on a dealt field

    // Where the bulldozer starts and where the egg always lies after a deal.
    static constexpr CellPos START_CELL{0, 5};
    static constexpr CellPos EGG_CELL{5, 0};

    static constexpr bool isRock(int32_t code) { return code >= CODE_ROCK_FIRST && code <= CODE_ROCK_LAST; }
    static constexpr bool isCoin(int32_t code) { return code >= CODE_COIN_FIRST && code <= CODE_COIN_LAST; }
    static constexpr bool isBomb(int32_t code) { return code >= CODE_BOMB_FIRST && code <= CODE_BOMB_LAST; }
    static constexpr bool isRocket(int32_t code) { return code == CODE_ROCKET_COLUMN || code == CODE_ROCKET_ROW; }

    // The one field of the program, [row, column], row 0 at the top.
    static Grid<int32_t> NumberMap;

    // Deals a new field: each code 1..35 once, the start cell empty, the egg in
    // the bottom-left corner, no bomb or rocket next to the bulldozer's start.
    static void initNumberMap();
    // The first cell holding `number` in row order; (-1, -1) when it is gone
    // (and for 0, which no rock carries).
    static CellPos getNumberPos(int32_t number);
    // Lets the field fall; the bulldozer's cell acts as a floor and never fills.
    static void refreshNumberMap(int32_t BulRow, int32_t BulCol);
    // How many rows the content of (row, col) falls: the empty cells below it,
    // up to the bulldozer's cell or the bottom.
    static int32_t DownNumberWeight(int32_t row, int32_t col, int32_t BulRow, int32_t BulCol);

    // Puts back the content the field has before the first deal (1..35, then 0).
    static void resetStatics();
    // Installs a known field; one of the wrong size is refused with a log line.
    static bool setNumberMap(const Grid<int32_t>& field);
};

}  // namespace eggspin
