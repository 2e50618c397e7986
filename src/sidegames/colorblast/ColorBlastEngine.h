#pragma once
// Board logic of ColorBlast: 9 rows x 7 columns of coloured pieces, 25 of them
// numbered, some of them bombs. The engine keeps the one board in static grids
// and offers the elementary steps; the table calls them in order and animates
// between them.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Grid.h"

namespace eggspin {

class ColorBlastEngine {
public:
    static constexpr int32_t ROWS = 9;
    static constexpr int32_t COLS = 7;
    static constexpr int32_t NUMBER_COUNT = 25;

    // Cell codes; 0..6 also index COLORBLAST_ITEM_SPRITE_NAME.
    static constexpr int32_t COLOR_BLAST_NONE = -1;
    static constexpr int32_t COLOR_BLAST_BLUE = 0;
    static constexpr int32_t COLOR_BLAST_GREEN = 1;
    static constexpr int32_t COLOR_BLAST_PURPLE = 2;
    static constexpr int32_t COLOR_BLAST_RED = 3;
    static constexpr int32_t COLOR_BLAST_YELLOW = 4;
    static constexpr int32_t COLOR_BLAST_BOMB_NOR = 5;  // blasts its four orthogonal neighbours
    static constexpr int32_t COLOR_BLAST_BOMB_SPE = 6;  // blasts its eight neighbours

    // Payout of column c is floor(stake x f_c) in single precision; an emptied board adds 50 x stake.
    static constexpr std::array<float, COLS> COLUMN_FACTORS = {1.5f, 0.6f, 0.5f, 0.4f, 0.5f, 0.6f, 1.5f};
    static constexpr float ALL_CLEAR_FACTOR = 50.0f;

    static constexpr bool isColor(int32_t code) { return code >= COLOR_BLAST_BLUE && code <= COLOR_BLAST_YELLOW; }
    static constexpr bool isBomb(int32_t code) { return code == COLOR_BLAST_BOMB_NOR || code == COLOR_BLAST_BOMB_SPE; }

    // The board, [row, col], row 0 at the top, row 8 the bottom towards which pieces fall.
    static Grid<int32_t> ColorMap;   // cell codes
    static Grid<int32_t> NumberMap;  // number 1..25 carried by the piece, 0 for none
    static Grid<int32_t> BombMap;    // numbers of the bombs waiting above their column, 0 for none

    // One cell that a wave plays: a landed number's cell (hit = false) or a
    // cell that a blast reaches (hit = true). (-1, -1) stands for no cell.
    struct BlastHit {
        int32_t row = -1;
        int32_t col = -1;
        bool hit = false;
        bool operator==(const BlastHit&) const = default;
    };
    // What playing one entry of a wave did.
    struct BlastResult {
        int32_t code = COLOR_BLAST_NONE;  // the code the cell held before it was removed
        int32_t heldNumber = 0;           // the number now waiting in BombMap, 0 for none
        bool exploded = false;            // the cell was a bomb and its neighbours went into the next wave
    };

    // Dealing, in the table's order: initColorMap at reset, initNumberMap then initBombs at round start.
    static void initColorMap();
    static void initNumberMap();
    static void initBombs();
    static void initBombMap();

    // The cell carrying `number`, scanning rows then columns; (-1, -1) when none does (and for 0).
    static CellPos getNumberPos(int32_t number);
    // The empty cells below (row, col) in its column.
    static int32_t DownNumberWeight(int32_t row, int32_t col);
    // Gravity: every piece, with its number, falls to close the holes below it.
    static void refreshNumberMap();

    static bool checkSameColor();
    static Grid<int32_t> sameColorMap();
    // Pops the marked pieces: a numbered one becomes a bomb waiting in BombMap, the rest are removed.
    static void refreshColorMap();

    // Packs the waiting bombs of each column into its top rows of BombMap, keeping their order.
    static void arrangeBombMap();
    // Drops every waiting bomb onto the board at its BombMap cell, over whatever stood there.
    static void reloadBombMap();
    // Puts `number` into the waiting bombs of column col: at (row, col), or, when that entry is
    // taken by an earlier bomb of the column, at the column's first free entry, so none is lost.
    static void holdBomb(int32_t row, int32_t col, int32_t number);
    // The waiting bombs of a column (the holder above it shows "x" and this count).
    static int32_t waitingBombCount(int32_t col);

    // Blast chain pieces. The cells a bomb of `code` at (row, col) blasts, in the order they are played.
    static std::vector<BlastHit> blastTargets(int32_t code, int32_t row, int32_t col);
    // Of entries naming the same cell only the last survives; the others become (-1, -1, false).
    static void dropDuplicateHits(std::vector<BlastHit>& wave);
    // Plays one entry on the board: a hit numbered colour piece waits as a bomb, the cell is
    // removed, and a bomb appends the cells it blasts to `next`. Cells off the board do nothing.
    static BlastResult blastEntry(const BlastHit& entry, std::vector<BlastHit>& next);
    // The colours the board would keep if the bomb at (row, col) went off now, the whole chain
    // played on a copy: a hit numbered piece puts a normal bomb into the first empty cell of its
    // column instead of waiting, and nothing falls. The board itself is not changed.
    static Grid<int32_t> simulateBlast(int32_t row, int32_t col);

    // Payout checks.
    static bool isColumnEmpty(int32_t col);
    static bool isColumnEmpty(const Grid<int32_t>& colors, int32_t col);
    static bool checkAllOdds();  // no cell of the board holds a piece
    static bool checkAllOdds(const Grid<int32_t>& colors);
    static int32_t columnPayout(int32_t col, int32_t stake);
    static int32_t allClearPayout(int32_t stake);

    // Puts back the content the grids have before the first game.
    static void resetStatics();
    // Install known grids; one of the wrong size is refused with a log line.
    static bool setColorMap(const Grid<int32_t>& grid);
    static bool setNumberMap(const Grid<int32_t>& grid);
    static bool setBombMap(const Grid<int32_t>& grid);
};

}  // namespace eggspin
