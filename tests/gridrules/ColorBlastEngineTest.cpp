/*
 * Drives the static colour blast engine on small hand-built boards and over many seeded deals. Its
 * state is three shared grids: ColorMap holds the piece or bomb code of a cell, NumberMap the
 * number it carries, and BombMap the numbers waiting to return as bombs. A numbered piece hit by a
 * blast leaves the board for BombMap, is packed to the top of its column by arrangeBombMap,
 * dropped back by reloadBombMap and settled by refreshNumberMap, in that order. Since the grids
 * outlive a test, the fixture resets them before and after it.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "sidegames/colorblast/ColorBlastEngine.h"
#include "support/SeededServices.h"

namespace eggspin {
namespace {

using Engine = ColorBlastEngine;
using Hit = ColorBlastEngine::BlastHit;
constexpr int32_t NONE = Engine::COLOR_BLAST_NONE;
constexpr int32_t BLUE = Engine::COLOR_BLAST_BLUE;
constexpr int32_t NOR = Engine::COLOR_BLAST_BOMB_NOR;
constexpr int32_t SPE = Engine::COLOR_BLAST_BOMB_SPE;

// The value is a colour or bomb code when the cell goes into the colour grid, and a carried number
// when it goes into the number grid.
struct Cell {
    int32_t row, col, value;
};

class ColorBlastEngineTest : public ::testing::Test {
protected:
    // The reset leaves an empty colour grid and no waiting bombs, but it does put numbers 1..25 in
    // the top left 5 by 5 cells. A test that skips setBoard starts from that.
    void SetUp() override { Engine::resetStatics(); }
    void TearDown() override { Engine::resetStatics(); }

    // A full board of green..yellow (no blue) on which no two neighbours match,
    // with no numbers and no waiting bombs; `colors` and `numbers` go on top.
    static void setBoard(const std::vector<Cell>& colors, const std::vector<Cell>& numbers = {}) {
        Grid<int32_t> colorMap(Engine::ROWS, Engine::COLS);
        // A step to the right changes 2 * r + c by 1 and a step down by 2, neither a multiple of
        // 4, so neighbours differ. Row 0 reads 1 2 3 4 1 2 3 and row 1 reads 3 4 1 2 3 4 1.
        for (int32_t r = 0; r < Engine::ROWS; ++r)
            for (int32_t c = 0; c < Engine::COLS; ++c) colorMap(r, c) = 1 + (2 * r + c) % 4;
        for (const Cell& cell : colors) colorMap(cell.row, cell.col) = cell.value;
        Grid<int32_t> numberMap(Engine::ROWS, Engine::COLS, 0);
        for (const Cell& cell : numbers) numberMap(cell.row, cell.col) = cell.value;
        // A failed ASSERT_ returns only from this helper. The failure is recorded, but the test
        // body goes on with the board partly set.
        ASSERT_TRUE(Engine::setColorMap(colorMap));
        ASSERT_TRUE(Engine::setNumberMap(numberMap));
        // Clears bombs left by an earlier board, so one test can call setBoard several times.
        Engine::initBombMap();
    }

    // Plays a wave and every wave its blasts make, as a step of the table does;
    // gives whether each wave had a blast.
    static std::vector<bool> playChain(std::vector<Hit> wave) {
        std::vector<bool> blasted;
        while (!wave.empty()) {
            // Duplicates are overwritten with row and column -1 rather than erased. blastEntry
            // gives NONE for such a cell and adds no hits, so the loop below needs no check for
            // them.
            Engine::dropDuplicateHits(wave);
            std::vector<Hit> next;
            bool exploded = false;
            for (const Hit& entry : wave) {
                // This changes the board at once and appends the cells it hits to next, so later
                // entries of the same wave already see the removed pieces.
                const Engine::BlastResult result = Engine::blastEntry(entry, next);
                // Packing after each held bomb keeps the column filled from the top without gaps
                // before the next hit adds to it.
                if (result.heldNumber != 0) Engine::arrangeBombMap();
                exploded = exploded || result.exploded;
            }
            blasted.push_back(exploded);
            // The chain ends with a wave that adds no hits. After a bomb has hit only plain
            // pieces, that last wave is recorded as false.
            wave = std::move(next);
        }
        return blasted;
    }

    // GoogleTest builds a new fixture for each test, so log lines counted in one test do not
    // include those of another.
    testing::SeededServices services;
};

TEST_F(ColorBlastEngineTest, ColourDealFillsTheBoardWithoutEqualNeighbours) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        services.random.Seed(seed);
        Engine::initColorMap();
        const Grid<int32_t>& colors = Engine::ColorMap;
        for (int32_t r = 0; r < Engine::ROWS; ++r) {
            for (int32_t c = 0; c < Engine::COLS; ++c) {
                ASSERT_TRUE(Engine::isColor(colors(r, c)));
                // Looking only down and right meets each neighbouring pair once and stays inside
                // the board.
                if (r + 1 < Engine::ROWS) {
                    ASSERT_NE(colors(r, c), colors(r + 1, c));
                }
                if (c + 1 < Engine::COLS) {
                    ASSERT_NE(colors(r, c), colors(r, c + 1));
                }
            }
        }
        EXPECT_FALSE(Engine::checkSameColor());
        EXPECT_EQ(Engine::sameColorMap(), Grid<int32_t>(Engine::ROWS, Engine::COLS, 0));
    }
}

TEST_F(ColorBlastEngineTest, NumberAndBombDealKeepItsInvariantsOverManySeeds) {
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        services.random.Seed(seed);
        Engine::initColorMap();
        Engine::initNumberMap();
        // Bombs come last because they replace pieces that already have both a colour and a
        // number.
        Engine::initBombs();
        std::array<int, Engine::NUMBER_COUNT + 1> seen{};
        int bombs = 0;
        for (size_t k = 0; k < Engine::NumberMap.Size(); ++k) {
            const int32_t number = Engine::NumberMap[k];
            ASSERT_GE(number, 0);
            ASSERT_LE(number, Engine::NUMBER_COUNT);
            ++seen[size_t(number)];
            const int32_t code = Engine::ColorMap[k];
            if (Engine::isBomb(code)) {
                ++bombs;
                EXPECT_NE(number, 0) << "a bomb always carries a number";
            } else {
                EXPECT_TRUE(Engine::isColor(code));
            }
        }
        // The board has 9 * 7 = 63 cells and 25 of them carry a number, which leaves 38 zeros.
        EXPECT_EQ(seen[0], 38);
        for (int32_t number = 1; number <= Engine::NUMBER_COUNT; ++number) EXPECT_EQ(seen[size_t(number)], 1);
        EXPECT_EQ(bombs, 2);
    }
}

TEST_F(ColorBlastEngineTest, BombsLandOnNumberedColourPiecesAndAreSpecialForFourDrawsInAHundred) {
    struct Case {
        uint32_t kindDraw;
        int32_t expected;
    };
    // The special draws are 25 apart. Draws 12 and 14 beside the first one, and 0 and 99 at the
    // ends, show that the others give a normal bomb.
    const Case cases[] = {{13, SPE}, {38, SPE}, {63, SPE}, {88, SPE}, {0, NOR},
                          {12, NOR}, {14, NOR}, {25, NOR}, {99, NOR}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind draw " + std::to_string(c.kindDraw));
        setBoard({}, {{0, 0, 1}, {1, 1, 2}});
        // First bomb at (0, 0); the second draw meets it, then an unnumbered cell, then (1, 1).
        testing::ScriptedRandom scripted({0, 0, c.kindDraw, 0, 0, 2, 2, 1, 1, 50});
        // An accepted cell uses three draws, for row, column and kind, while a rejected one uses
        // only row and column. The script is therefore spent as 3 + 2 + 2 + 3 = 10 values.
        Services::Install(&scripted);
        Engine::initBombs();
        // Put the fixture's generator back before scripted goes out of scope at the end of this
        // pass.
        Services::Install(&services.random);
        EXPECT_EQ(Engine::ColorMap(0, 0), c.expected);
        EXPECT_EQ(Engine::ColorMap(1, 1), NOR);
        EXPECT_EQ(Engine::ColorMap(2, 2), 1 + (2 * 2 + 2) % 4) << "an unnumbered piece never becomes a bomb";
        EXPECT_EQ(Engine::NumberMap(0, 0), 1) << "the bomb keeps its number";
        // Together with the zero overruns this proves exactly ten draws: a kind draw for a
        // rejected cell would have shifted the script and run past its end.
        EXPECT_TRUE(scripted.script.empty());
        EXPECT_EQ(scripted.overruns, 0);
    }
}

TEST_F(ColorBlastEngineTest, BombDealOnABoardWithoutNumberedPiecesStopsWithALogLine) {
    // Before the first colour deal every cell is empty.
    Engine::initBombs();
    // The reset board has numbers but no colours, so no cell qualifies. The deal must give up
    // instead of drawing forever, and leave the board empty.
    EXPECT_TRUE(Engine::checkAllOdds());
    EXPECT_TRUE(services.log.Contains("no numbered colour piece"));
}

TEST_F(ColorBlastEngineTest, GravityClosesHolesWithNumbersFollowingTheirPieces) {
    // Column 3, top to bottom: A, -, B, -, -, C, D, E, -.
    setBoard({{0, 3, BLUE},
              {1, 3, NONE},
              {2, 3, 2},
              {3, 3, NONE},
              {4, 3, NONE},
              {5, 3, NOR},
              {6, 3, 1},
              {7, 3, SPE},
              {8, 3, NONE}},
             {{0, 3, 3}, {5, 3, 9}, {7, 3, 14}, {4, 0, 20}});
    // The weight is the number of empty cells below in the same column, which is how far a piece
    // falls. Row 0 has holes at 1, 3, 4 and 8, so 4; row 7 has only row 8, so 1. A row off the
    // board gives 0.
    EXPECT_EQ(Engine::DownNumberWeight(0, 3), 4) << "holes need not be adjacent";
    EXPECT_EQ(Engine::DownNumberWeight(7, 3), 1);
    EXPECT_EQ(Engine::DownNumberWeight(8, 3), 0);
    EXPECT_EQ(Engine::DownNumberWeight(8, 5), 0);
    EXPECT_EQ(Engine::DownNumberWeight(0, 0), 0);
    EXPECT_EQ(Engine::DownNumberWeight(9, 3), 0);
    const Grid<int32_t> before = Engine::ColorMap;

    Engine::refreshNumberMap();

    // Each piece drops by its weight and the order stays the same. The blue with number 3 falls
    // from row 0 to 4, and the bomb with number 9 has one hole below it and goes from row 5 to 6.
    const std::array<int32_t, 9> codes = {NONE, NONE, NONE, NONE, BLUE, 2, NOR, 1, SPE};
    const std::array<int32_t, 9> numbers = {0, 0, 0, 0, 3, 0, 9, 0, 14};
    for (int32_t r = 0; r < Engine::ROWS; ++r) {
        EXPECT_EQ(Engine::ColorMap(r, 3), codes[size_t(r)]) << "row " << r;
        EXPECT_EQ(Engine::NumberMap(r, 3), numbers[size_t(r)]) << "row " << r;
        for (int32_t c : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(Engine::ColorMap(r, c), before(r, c));
    }
    EXPECT_EQ(Engine::getNumberPos(20), (CellPos{4, 0})) << "full columns do not move";
}

// The marked cells are the ones sameColorMap must set to 1; the rest of the board must stay 0. In
// CellPos, x is the row and y the column.
struct SameColourCase {
    const char* name;
    std::vector<Cell> colors;
    std::vector<CellPos> marked;
};

TEST_F(ColorBlastEngineTest, SameColourTestsPairOnlyOrthogonalColourPieces) {
    const SameColourCase cases[] = {
        {"an L of three blues", {{4, 3, BLUE}, {5, 3, BLUE}, {5, 4, BLUE}}, {{4, 3}, {5, 3}, {5, 4}}},
        {"a lone blue between two bombs", {{4, 2, NOR}, {4, 3, BLUE}, {4, 4, SPE}}, {}},
        {"two bombs of one kind side by side", {{2, 2, NOR}, {2, 3, NOR}, {6, 1, SPE}, {7, 1, SPE}}, {}},
        {"empty cells never pair", {{2, 2, NONE}, {2, 3, NONE}}, {}},
        {"diagonal blues", {{3, 3, BLUE}, {4, 4, BLUE}}, {}},
        {"a line of four and a pair at the edge",
         {{0, 0, BLUE}, {0, 1, BLUE}, {0, 2, BLUE}, {0, 3, BLUE}, {7, 6, BLUE}, {8, 6, BLUE}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {7, 6}, {8, 6}}},
    };
    for (const SameColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        setBoard(c.colors);
        Grid<int32_t> expected(Engine::ROWS, Engine::COLS, 0);
        for (const CellPos& p : c.marked) expected(p.x, p.y) = 1;
        EXPECT_EQ(Engine::sameColorMap(), expected);
        // The yes or no test must agree with the map: true exactly when some cell is marked.
        EXPECT_EQ(Engine::checkSameColor(), !c.marked.empty());
    }
}

TEST_F(ColorBlastEngineTest, PopTurnsNumberedPiecesIntoWaitingBombsAndRemovesTheRest) {
    setBoard({{4, 3, BLUE}, {5, 3, BLUE}, {5, 4, BLUE}, {4, 2, NOR}}, {{5, 3, 8}, {4, 2, 17}});
    const Grid<int32_t> before = Engine::ColorMap;

    Engine::refreshColorMap();

    EXPECT_EQ(Engine::ColorMap(5, 3), NOR);
    EXPECT_EQ(Engine::NumberMap(5, 3), 8);
    // The number waits at the piece's own cell; moving it to the top of the column is left to
    // arrangeBombMap.
    EXPECT_EQ(Engine::BombMap(5, 3), 8);
    for (const CellPos& p : {CellPos{4, 3}, CellPos{5, 4}}) {
        EXPECT_EQ(Engine::ColorMap(p.x, p.y), NONE);
        EXPECT_EQ(Engine::NumberMap(p.x, p.y), 0);
    }
    EXPECT_EQ(Engine::ColorMap(4, 2), NOR) << "a bomb beside the group is not popped";
    EXPECT_EQ(Engine::waitingBombCount(3), 1);
    // Bomb 17 stands on the board in this column but is not waiting, so it is not counted.
    EXPECT_EQ(Engine::waitingBombCount(2), 0);
    int changed = 0;
    for (size_t k = 0; k < before.Size(); ++k) changed += before[k] != Engine::ColorMap[k];
    // Two pieces became empty and one became a bomb. A larger count would mean that cells outside
    // the group were touched.
    EXPECT_EQ(changed, 3);
    EXPECT_FALSE(Engine::checkSameColor());
}

TEST_F(ColorBlastEngineTest, WaitingBombsPackIntoTheTopOfTheirColumnInOrder) {
    Grid<int32_t> bombs(Engine::ROWS, Engine::COLS, 0);
    bombs(3, 4) = 7;
    bombs(6, 4) = 12;
    bombs(0, 0) = 5;
    bombs(2, 0) = 6;
    bombs(8, 6) = 25;
    ASSERT_TRUE(Engine::setBombMap(bombs));

    // Packing keeps the top to bottom order within a column: 7 and 12 move from rows 3 and 6 to
    // rows 0 and 1. Even 25 in the bottom row goes to the top.
    Engine::arrangeBombMap();

    Grid<int32_t> expected(Engine::ROWS, Engine::COLS, 0);
    expected(0, 4) = 7;
    expected(1, 4) = 12;
    expected(0, 0) = 5;
    expected(1, 0) = 6;
    expected(0, 6) = 25;
    EXPECT_EQ(Engine::BombMap, expected);
    EXPECT_EQ(Engine::waitingBombCount(4), 2);
    // Columns run from 0 to 6, so 7 is off the board and counts as having no bombs.
    EXPECT_EQ(Engine::waitingBombCount(7), 0);
}

TEST_F(ColorBlastEngineTest, ReloadDropsWaitingBombsOverWhateverStoodThere) {
    setBoard({}, {{0, 2, 4}, {0, 3, 5}});
    Engine::BombMap(0, 2) = 9;
    const int32_t untouched = Engine::ColorMap(0, 3);

    // A nonzero waiting number overwrites the cell at its own position with a normal bomb carrying
    // it; a zero leaves the cell alone. Here 9 replaces the piece that carried 4.
    Engine::reloadBombMap();

    EXPECT_EQ(Engine::ColorMap(0, 2), NOR);
    EXPECT_EQ(Engine::NumberMap(0, 2), 9);
    EXPECT_FALSE(Engine::getNumberPos(4).Found()) << "the piece under the bomb is gone with its number";
    EXPECT_EQ(Engine::ColorMap(0, 3), untouched);
    // A caller must run initBombMap afterwards, or the next reload would drop the same bombs
    // again.
    EXPECT_EQ(Engine::BombMap(0, 2), 9) << "the table clears the waiting bombs itself";
}

TEST_F(ColorBlastEngineTest, HoldingABombNeverOverwritesAnEarlierOneOfItsColumn) {
    Engine::holdBomb(4, 3, 7);
    Engine::arrangeBombMap();    // 7 now waits at (0, 3)
    Engine::holdBomb(0, 3, 11);  // a blast hits the piece at the top of that column
    // The cell at (0, 3) was taken by 7, so 11 had to go to another cell of the column. The packed
    // order 7, 11, 13 shows that it stays above this one.
    Engine::holdBomb(6, 3, 13);
    Engine::arrangeBombMap();
    EXPECT_EQ(Engine::BombMap(0, 3), 7);
    EXPECT_EQ(Engine::BombMap(1, 3), 11);
    EXPECT_EQ(Engine::BombMap(2, 3), 13);
    EXPECT_EQ(Engine::waitingBombCount(3), 3);
}

TEST_F(ColorBlastEngineTest, BlastTargetsAndDuplicateRule) {
    // Targets run clockwise from the cell above, and the comparison depends on that order. So does
    // play, since hits are handled in list order. The flag is true for a hit made by a blast and
    // false for a landed number.
    EXPECT_EQ(Engine::blastTargets(NOR, 4, 3),
              (std::vector<Hit>{{3, 3, true}, {4, 4, true}, {5, 3, true}, {4, 2, true}}));
    EXPECT_EQ(Engine::blastTargets(SPE, 4, 3), (std::vector<Hit>{{3, 3, true},
                                                                 {3, 4, true},
                                                                 {4, 4, true},
                                                                 {5, 4, true},
                                                                 {5, 3, true},
                                                                 {5, 2, true},
                                                                 {4, 2, true},
                                                                 {3, 2, true}}));
    EXPECT_TRUE(Engine::blastTargets(BLUE, 4, 3).empty());
    EXPECT_TRUE(Engine::blastTargets(NONE, 4, 3).empty());

    std::vector<Hit> wave = {{2, 2, false}, {1, 1, true}, {2, 2, true}, {2, 2, false}};
    Engine::dropDuplicateHits(wave);
    // The last entry for a cell survives, whatever its flag: of the three hits on (2, 2) only the
    // final one is kept. The list keeps its length.
    EXPECT_EQ(wave, (std::vector<Hit>{{-1, -1, false}, {1, 1, true}, {-1, -1, false}, {2, 2, false}}));
}

TEST_F(ColorBlastEngineTest, LandedNumberOnANormalBombSendsItsNumberedNeighboursBackAsBombs) {
    // Bomb 5 at (4, 3); numbered neighbours 11 above and 12 below, plain ones left and right.
    setBoard({{4, 3, NOR}}, {{4, 3, 5}, {3, 3, 11}, {5, 3, 12}});
    // The first wave sets off the bomb and the second removes its four neighbours. None of them is
    // a bomb, so the second wave has no blast.
    EXPECT_EQ(playChain({{4, 3, false}}), (std::vector<bool>{true, false}));

    for (const CellPos& p : {CellPos{3, 3}, CellPos{4, 4}, CellPos{5, 3}, CellPos{4, 2}, CellPos{4, 3}})
        EXPECT_EQ(Engine::ColorMap(p.x, p.y), NONE);
    EXPECT_EQ(Engine::BombMap(0, 3), 11);
    EXPECT_EQ(Engine::BombMap(1, 3), 12);
    EXPECT_EQ(Engine::waitingBombCount(3), 2);

    // The blast left holes in rows 3, 4 and 5 of column 3. Reload puts 11 and 12 over the pieces
    // in rows 0 and 1, then gravity moves them down three rows, to 3 and 4. Clearing the waiting
    // bombs last keeps them from dropping twice.
    Engine::reloadBombMap();
    Engine::refreshNumberMap();
    Engine::initBombMap();
    EXPECT_EQ(Engine::getNumberPos(11), (CellPos{3, 3}));
    EXPECT_EQ(Engine::getNumberPos(12), (CellPos{4, 3}));
    EXPECT_EQ(Engine::ColorMap(3, 3), NOR);
    EXPECT_EQ(Engine::ColorMap(4, 3), NOR);
    EXPECT_FALSE(Engine::getNumberPos(5).Found());
    EXPECT_EQ(Engine::DownNumberWeight(4, 3), 0);
}

TEST_F(ColorBlastEngineTest, LandedNumbersOwnPieceIsRemovedNeverHeld) {
    setBoard({}, {{6, 1, 21}});
    std::vector<Hit> next;
    // The flag is false, so this is a landed number and the piece goes for good along with its
    // number. Only a hit from a blast turns a numbered piece into a waiting bomb.
    const Engine::BlastResult result = Engine::blastEntry({6, 1, false}, next);
    EXPECT_EQ(result.heldNumber, 0);
    EXPECT_FALSE(result.exploded);
    EXPECT_TRUE(next.empty());
    EXPECT_EQ(Engine::ColorMap(6, 1), NONE);
    EXPECT_FALSE(Engine::getNumberPos(21).Found());
    EXPECT_EQ(Engine::waitingBombCount(1), 0);

    // A blast at the edge can aim outside the board; such a hit reports an empty cell and changes
    // nothing.
    const Engine::BlastResult offBoard = Engine::blastEntry({-1, 3, true}, next);
    EXPECT_EQ(offBoard.code, NONE);
    EXPECT_TRUE(next.empty());
}

TEST_F(ColorBlastEngineTest, ABombFromAFullColumnReplacesTheTopPieceBeforeTheColumnCloses) {
    setBoard({{5, 2, NOR}}, {{5, 2, 1}, {5, 3, 7}, {0, 3, 20}});
    playChain({{5, 2, false}});
    EXPECT_EQ(Engine::BombMap(0, 3), 7);

    // Reload comes before gravity, so the top cell is still occupied and its piece is lost with
    // number 20, although (5, 3) is empty. Gravity then moves bomb 7 down by that one hole. With
    // the calls swapped, piece 20 would have moved to (1, 3) and survived.
    Engine::reloadBombMap();
    EXPECT_EQ(Engine::ColorMap(0, 3), NOR);
    EXPECT_FALSE(Engine::getNumberPos(20).Found());
    Engine::refreshNumberMap();
    EXPECT_EQ(Engine::ColorMap(0, 3), NONE);
    EXPECT_EQ(Engine::getNumberPos(7), (CellPos{1, 3}));
}

TEST_F(ColorBlastEngineTest, ChainedBombsBlastWaveAfterWaveAndEachCellOnce) {
    // A special bomb whose blast reaches a normal bomb on its diagonal.
    setBoard({{4, 3, SPE}, {3, 4, NOR}}, {{4, 3, 1}, {3, 4, 2}});
    // The special bomb reaches (3, 4) in the second wave. The bomb there explodes instead of being
    // held, although it carries a number, and its own neighbours go in the third wave. Cells (2,
    // 4) and (3, 5) are outside the first blast, so only the second bomb can have emptied them.
    EXPECT_EQ(playChain({{4, 3, false}}), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Engine::ColorMap(2, 4), NONE);
    EXPECT_EQ(Engine::ColorMap(3, 5), NONE);

    // The same landed bomb twice in one wave blasts once.
    setBoard({{2, 2, NOR}}, {{2, 2, 3}});
    std::vector<Hit> wave = {{2, 2, false}, {2, 2, false}};
    Engine::dropDuplicateHits(wave);
    std::vector<Hit> next;
    int blasts = 0;
    for (const Hit& entry : wave) blasts += Engine::blastEntry(entry, next).exploded;
    EXPECT_EQ(blasts, 1);
    // One normal bomb away from the edge adds four hits; a second blast would have made eight.
    EXPECT_EQ(next.size(), 4u);
}

TEST_F(ColorBlastEngineTest, SimulatedBlastShowsTheColumnsItWouldEmptyAndLeavesTheBoard) {
    Grid<int32_t> colors(Engine::ROWS, Engine::COLS, NONE);
    colors(7, 0) = 3;
    colors(8, 0) = NOR;
    colors(8, 1) = BLUE;
    colors(8, 2) = 4;
    Grid<int32_t> numbers(Engine::ROWS, Engine::COLS, 0);
    numbers(8, 0) = 1;
    numbers(8, 1) = 2;
    ASSERT_TRUE(Engine::setColorMap(colors));
    ASSERT_TRUE(Engine::setNumberMap(numbers));

    // Bomb 1 hits (7, 0) above and (8, 1) to the right. The plain piece vanishes, which empties
    // column 0, while the blue with number 2 returns as a bomb in the first empty cell from the
    // top of column 1. The piece at (8, 2) is out of reach.
    const Grid<int32_t> copy = Engine::simulateBlast(8, 0);
    EXPECT_TRUE(Engine::isColumnEmpty(copy, 0));
    EXPECT_EQ(copy(0, 1), NOR) << "the hit numbered piece comes back at the top of its column";
    EXPECT_EQ(copy(8, 1), NONE);
    EXPECT_FALSE(Engine::isColumnEmpty(copy, 1));
    EXPECT_FALSE(Engine::checkAllOdds(copy));
    EXPECT_EQ(Engine::ColorMap, colors);
    EXPECT_EQ(Engine::NumberMap, numbers);

    // Without the number on the blue piece, the blast would clear the board.
    Engine::NumberMap(8, 1) = 0;
    // This piece is beyond the bomb's reach and would keep the board from clearing, so it has to
    // go as well.
    Engine::ColorMap(8, 2) = NONE;
    EXPECT_TRUE(Engine::checkAllOdds(Engine::simulateBlast(8, 0)));
    EXPECT_FALSE(Engine::checkAllOdds());
}

TEST_F(ColorBlastEngineTest, SimulatedChainSetsOffTheStandInBomb) {
    // Column 0: plain pieces in rows 0..5, a hole at row 6, numbered blue 2 over bomb 1.
    // Column 1: bombs 3, 4, 5 in rows 6..8, which carry the chain round to (6, 0).
    Grid<int32_t> colors(Engine::ROWS, Engine::COLS, NONE);
    for (int32_t r = 0; r <= 5; ++r) colors(r, 0) = 1 + r % 2;
    colors(7, 0) = BLUE;
    colors(8, 0) = NOR;
    // Bomb 1 sets off 5 beside it, and the chain climbs through 4 to 3, whose left neighbour is
    // the hole at (6, 0).
    for (int32_t r = 6; r <= 8; ++r) colors(r, 1) = NOR;
    Grid<int32_t> numbers(Engine::ROWS, Engine::COLS, 0);
    numbers(7, 0) = 2;
    numbers(8, 0) = 1;
    numbers(6, 1) = 3;
    numbers(7, 1) = 4;
    numbers(8, 1) = 5;
    ASSERT_TRUE(Engine::setColorMap(colors));
    ASSERT_TRUE(Engine::setNumberMap(numbers));

    const Grid<int32_t> copy = Engine::simulateBlast(8, 0);
    // Blue 2 is hit and stands in as a bomb in the hole at (6, 0); bomb 3 sets it off,
    // and only its blast reaches (5, 0).
    EXPECT_EQ(copy(6, 0), NONE);
    EXPECT_EQ(copy(5, 0), NONE);
    EXPECT_EQ(copy(4, 0), colors(4, 0));
    EXPECT_TRUE(Engine::isColumnEmpty(copy, 1));
    EXPECT_EQ(Engine::ColorMap, colors);
}

TEST_F(ColorBlastEngineTest, PayoutsCutTheSinglePrecisionProduct) {
    // At a stake of 100 these are the column factors as percentages, from 1.5 at the edges to 0.4
    // in the middle. Clearing the board pays 50 times the stake on top: 560 + 5000 = 5560.
    const std::array<int32_t, Engine::COLS> at100 = {150, 60, 50, 40, 50, 60, 150};
    int32_t sum = 0;
    for (int32_t c = 0; c < Engine::COLS; ++c) {
        EXPECT_EQ(Engine::columnPayout(c, 100), at100[size_t(c)]) << "column " << c;
        sum += Engine::columnPayout(c, 100);
    }
    EXPECT_EQ(Engine::allClearPayout(100), 5000);
    EXPECT_EQ(sum + Engine::allClearPayout(100), 5560);

    struct Case {
        int32_t col, stake, coins;
    };
    // Fractions are cut, not rounded: stake 1 pays 1 for 1.5 in column 0 and 0 for 0.4 in column
    // 3. Columns 7 and -1 are off the board and pay nothing.
    const Case cases[] = {{3, 10, 4}, {1, 10, 6}, {0, 1, 1},   {3, 1, 0},
                          {0, 0, 0},  {6, 0, 0},  {7, 100, 0}, {-1, 100, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Engine::columnPayout(c.col, c.stake), c.coins) << "column " << c.col << " stake " << c.stake;
    EXPECT_EQ(Engine::allClearPayout(0), 0);
    // 50 * 99999999 is 4999999950, well above the int32 limit of 2147483647.
    EXPECT_EQ(Engine::allClearPayout(99999999), std::numeric_limits<int32_t>::max()) << "capped, not wrapped";
}

TEST_F(ColorBlastEngineTest, EmptyColumnsAndBoard) {
    Grid<int32_t> colors(Engine::ROWS, Engine::COLS, NONE);
    colors(8, 1) = NOR;
    ASSERT_TRUE(Engine::setColorMap(colors));
    // Only colours decide. The reset left numbers in column 0, yet it counts as empty because it
    // holds no piece.
    EXPECT_TRUE(Engine::isColumnEmpty(0));
    EXPECT_FALSE(Engine::isColumnEmpty(1)) << "a bomb is a piece";
    EXPECT_FALSE(Engine::checkAllOdds());
    Engine::ColorMap(8, 1) = NONE;
    EXPECT_TRUE(Engine::checkAllOdds());
}

TEST_F(ColorBlastEngineTest, NumberPositionsAndResetOfTheGrids) {
    EXPECT_EQ(Engine::getNumberPos(1), (CellPos{0, 0}));
    EXPECT_EQ(Engine::getNumberPos(25), (CellPos{4, 4}));
    // Zero means no number, so searching for it must fail even though many cells hold 0.
    EXPECT_FALSE(Engine::getNumberPos(0).Found());
    Engine::NumberMap(4, 4) = 0;  // the piece carrying 25 was removed
    EXPECT_FALSE(Engine::getNumberPos(25).Found());

    services.random.Seed(3);
    Engine::initColorMap();
    Engine::initNumberMap();
    // Together with the two deals above, this makes all three grids differ from their reset state,
    // so the checks below show that each one is restored.
    Engine::BombMap(2, 2) = 4;
    Engine::resetStatics();
    EXPECT_EQ(Engine::ColorMap, Grid<int32_t>(Engine::ROWS, Engine::COLS, NONE));
    EXPECT_EQ(Engine::BombMap, Grid<int32_t>(Engine::ROWS, Engine::COLS, 0));
    for (int32_t r = 0; r < Engine::ROWS; ++r)
        for (int32_t c = 0; c < Engine::COLS; ++c)
            EXPECT_EQ(Engine::NumberMap(r, c), r < 5 && c < 5 ? 5 * r + c + 1 : 0);

    // Rows and columns are swapped here. The cell count is still 63, so the setter has to compare
    // the shape and not just the size.
    EXPECT_FALSE(Engine::setColorMap(Grid<int32_t>(7, 9, 0)));
    EXPECT_FALSE(Engine::setBombMap(Grid<int32_t>()));
    EXPECT_EQ(services.log.Count("refused"), 2u);
    // A refused grid must leave the current one in place with its dimensions.
    EXPECT_EQ(Engine::ColorMap.Rows(), Engine::ROWS);
}

}  // namespace
}  // namespace eggspin
