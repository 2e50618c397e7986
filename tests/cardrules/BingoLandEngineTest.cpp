/*
 * Checks the rules of a 5 x 5 bingo card without a free cell, where a line is a run of three or
 * more adjacent marks in a row, a column or one of the two long diagonals. The engine keeps its
 * number, mark and status maps in static members, so the fixture resets them around each test.
 * Landings and quarter turns of a corner block both end by recomputing the statuses. The measuring
 * calls start from one number: the result is the length of the line through it, the repeat the
 * length that line had before this number joined.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/Global.h"
#include "platform/Services.h"
#include "sidegames/bingoland/BingoLandEngine.h"

namespace eggspin {
namespace {

using E = BingoLandEngine;

struct Cell {
    int32_t row;
    int32_t col;
};

// Runs every test on the row-order card (cell (r, c) holds 5r + c + 1) with nothing marked.
class BingoLandEngineTest : public ::testing::Test {
protected:
    void SetUp() override { E::resetStatics(); }
    // Resets again so that cards and marks do not leak through the statics into whatever runs
    // next. The log goes too, since the tests that install one own it on their stack.
    void TearDown() override {
        E::resetStatics();
        Services::Install(static_cast<ILog*>(nullptr));
    }

    static int32_t numberAt(Cell cell) { return E::NumberMap(cell.row, cell.col); }
    static void mark(const std::vector<Cell>& cells) {
        for (Cell cell : cells) E::setBallInNumber(numberAt(cell));
    }
    static int32_t statusAt(Cell cell) { return E::getNumberStatus(numberAt(cell)); }
    static std::vector<int32_t> sortedNumbers() {
        std::vector<int32_t> numbers = E::NumberMap.Cells();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
    static std::vector<int32_t> oneToTwentyFive() {
        std::vector<int32_t> numbers(25);
        for (int32_t k = 0; k < 25; ++k) numbers[size_t(k)] = k + 1;
        return numbers;
    }
};

TEST_F(BingoLandEngineTest, DealHoldsEachNumberOnceAndResetRestoresRowOrder) {
    E::initNumberMap();
    // Nothing is claimed about the order of a deal; sorting leaves only the question of whether
    // 1..25 each appear once.
    EXPECT_EQ(sortedNumbers(), oneToTwentyFive());
    E::resetStatics();
    EXPECT_EQ(E::NumberMap.Cells(), oneToTwentyFive());
}

TEST_F(BingoLandEngineTest, StatusesFollowTheMarks) {
    struct Expect {
        Cell cell;
        int32_t status;
    };
    struct Case {
        const char* name;
        std::vector<Cell> marks;
        std::vector<Expect> expects;
    };
    // A marked cell is BINGO when it belongs to a run of three or more and BALLIN otherwise; an
    // unmarked cell is CANDIDATE when marking it would make such a run. With (0, 0) to (0, 2)
    // marked, (0, 3) would make four, but (0, 4) stays normal because the gap at (0, 3) would
    // leave it alone. Diagonals shorter than five cells give neither BINGO nor CANDIDATE.
    const Case cases[] = {
        {"row of three",
         {{0, 0}, {0, 1}, {0, 2}},
         {{{0, 0}, E::STATUS_BINGO},
          {{0, 1}, E::STATUS_BINGO},
          {{0, 2}, E::STATUS_BINGO},
          {{0, 3}, E::STATUS_CANDIDATE},
          {{0, 4}, E::STATUS_NORMAL},
          {{1, 1}, E::STATUS_NORMAL},
          {{1, 0}, E::STATUS_NORMAL}}},
        {"gap in a row", {{0, 0}, {0, 2}}, {{{0, 1}, E::STATUS_CANDIDATE}, {{0, 0}, E::STATUS_BALLIN}}},
        {"two side by side", {{2, 0}, {2, 1}}, {{{2, 2}, E::STATUS_CANDIDATE}, {{2, 3}, E::STATUS_NORMAL}}},
        {"column of three",
         {{0, 2}, {1, 2}, {2, 2}},
         {{{1, 2}, E::STATUS_BINGO}, {{3, 2}, E::STATUS_CANDIDATE}, {{4, 2}, E::STATUS_NORMAL}}},
        {"short diagonal counts for nothing",
         {{1, 0}, {2, 1}, {3, 2}},
         {{{1, 0}, E::STATUS_BALLIN},
          {{2, 1}, E::STATUS_BALLIN},
          {{3, 2}, E::STATUS_BALLIN},
          {{4, 3}, E::STATUS_NORMAL},
          {{0, 4}, E::STATUS_NORMAL}}},
        {"short diagonal is never a candidate", {{0, 1}, {1, 2}}, {{{2, 3}, E::STATUS_NORMAL}}},
        {"long diagonal top-left to bottom-right",
         {{1, 1}, {2, 2}, {3, 3}},
         {{{2, 2}, E::STATUS_BINGO}, {{0, 0}, E::STATUS_CANDIDATE}, {{4, 4}, E::STATUS_CANDIDATE}}},
        {"long diagonal top-right to bottom-left",
         {{0, 4}, {1, 3}, {2, 2}},
         {{{0, 4}, E::STATUS_BINGO},
          {{1, 3}, E::STATUS_BINGO},
          {{2, 2}, E::STATUS_BINGO},
          {{3, 1}, E::STATUS_CANDIDATE},
          {{4, 0}, E::STATUS_NORMAL}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E::initBallInMap();
        E::initStatusMap();
        mark(c.marks);
        for (const Expect& e : c.expects)
            EXPECT_EQ(statusAt(e.cell), e.status) << "cell (" << e.cell.row << ", " << e.cell.col << ")";
    }
}

TEST_F(BingoLandEngineTest, LineLengthsAndRepeatsByDirection) {
    struct Case {
        const char* name;
        std::vector<Cell> marks;
        Cell probe;
        std::array<int32_t, 4> result;  // by direction 0..3
        // Length of the line that was there before the probe landed, 0 when neither side of it had
        // three marks. Filling (2, 2) between two pairs gives result 5 and repeat 0, as neither
        // pair was a line; adding (2, 3) to three marks gives 4 and 3.
        std::array<int32_t, 4> repeat;
    };
    const Case cases[] = {
        {"row of three", {{0, 0}, {0, 1}, {0, 2}}, {0, 1}, {3, 0, 0, 0}, {0, 0, 0, 0}},
        {"short diagonal", {{1, 0}, {2, 1}, {3, 2}}, {2, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"diagonal through (1, 3)", {{0, 4}, {1, 3}, {2, 2}}, {1, 3}, {0, 0, 0, 3}, {0, 0, 0, 0}},
        {"row grows to four", {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, {2, 3}, {4, 0, 0, 0}, {3, 0, 0, 0}},
        {"row grows to five", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, {2, 4}, {5, 0, 0, 0}, {4, 0, 0, 0}},
        {"row filled in the middle", {{2, 0}, {2, 1}, {2, 3}, {2, 4}, {2, 2}}, {2, 2}, {5, 0, 0, 0}, {0, 0, 0, 0}},
        {"row grows at its lower end", {{2, 1}, {2, 2}, {2, 3}, {2, 0}}, {2, 0}, {4, 0, 0, 0}, {3, 0, 0, 0}},
        {"column grows upwards", {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {0, 4}}, {0, 4}, {0, 5, 0, 0}, {0, 4, 0, 0}},
        {"centre on both diagonals",
         {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {1, 3}, {2, 2}},
         {2, 2},
         {0, 0, 5, 3},
         {0, 0, 0, 0}},
        {"unmarked cell on a full row", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, {2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E::initBallInMap();
        mark(c.marks);
        const int32_t number = numberAt(c.probe);
        for (int32_t d = 0; d < 4; ++d) {
            EXPECT_EQ(E::checkBingoResult(number, d), c.result[size_t(d)]) << "direction " << d;
            EXPECT_EQ(E::checkBingoRepeat(number, d), c.repeat[size_t(d)]) << "direction " << d;
        }
        for (int32_t badDirection : {-1, 4, 99}) {
            EXPECT_EQ(E::checkBingoResult(number, badDirection), Global::GEME_BINGOLAND_RESULT0);
            EXPECT_EQ(E::checkBingoRepeat(number, badDirection), Global::GEME_BINGOLAND_RESULT0);
        }
    }
}

TEST_F(BingoLandEngineTest, SingleArgumentMeasuresTakeTheLongest) {
    // Through (0, 0): a row of 4, a column of 5 and a diagonal of 4.
    mark({{0, 1}, {0, 2}, {0, 3}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {1, 1}, {2, 2}, {3, 3}});
    const int32_t corner = numberAt({0, 0});
    // The neighbours already form runs of 3, 4 and 3, but an unmarked number measures 0.
    EXPECT_EQ(E::checkBingoResult(corner), 0) << "not landed yet";
    EXPECT_EQ(E::checkBingoRepeat(corner), 0) << "not landed yet";
    E::setBallInNumber(corner);
    EXPECT_EQ(E::checkBingoResult(corner), 5);
    // Without the corner the row had 3, the column 4 and the diagonal 3, so the longest earlier
    // line is 4 while the longest present one is 5.
    EXPECT_EQ(E::checkBingoRepeat(corner), 4);
    EXPECT_EQ(E::checkBingoResult(numberAt({4, 4})), 0);
}

TEST_F(BingoLandEngineTest, HorizontalLineTestLogsItsLength) {
    MemoryLog log;
    Services::Install(&log);
    // Row 3 gets a run of four. Column 4 gets a run of three whose cells have no marked neighbour
    // in their own rows, and (3, 4) touches both runs but stays unmarked.
    mark({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {0, 4}, {1, 4}, {2, 4}});
    EXPECT_TRUE(E::checkLineBingoResult(numberAt({3, 1})));
    EXPECT_EQ(log.Count("checkLineBingoResult:4"), 1u);

    // Cleared so that the last check covers the four failing calls alone: a test that finds no row
    // line must not log.
    log.Clear();
    EXPECT_FALSE(E::checkLineBingoResult(numberAt({1, 4}))) << "a column wins no row egg";
    EXPECT_FALSE(E::checkLineBingoResult(numberAt({3, 4}))) << "unmarked";
    EXPECT_FALSE(E::checkLineBingoResult(0));
    EXPECT_FALSE(E::checkLineBingoResult(26));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BingoLandEngineTest, NumbersOffTheCardChangeNothing) {
    mark({{0, 0}, {0, 1}});
    const Grid<int32_t> marks = E::BallInMap;
    for (int32_t number : {0, 26, -3}) {
        E::StatusMap.Fill(E::STATUS_BINGO);  // stale on purpose: the mark must recompute it
        E::setBallInNumber(number);
        EXPECT_EQ(E::BallInMap, marks);
        // The two marks make (0, 2) a candidate. It has to reappear after each call, so the engine
        // may not return early for a number it cannot find.
        EXPECT_EQ(statusAt({0, 2}), E::STATUS_CANDIDATE);
        EXPECT_EQ(statusAt({4, 4}), E::STATUS_NORMAL);
        EXPECT_EQ(E::getNumberPos(number), CellPos{});
        EXPECT_EQ(E::getNumberStatus(number), E::STATUS_NORMAL);
        EXPECT_EQ(E::checkBingoResult(number), 0);
        EXPECT_EQ(E::checkBingoRepeat(number), 0);
    }
    E::setBallInNumber(numberAt({0, 0}));
    EXPECT_EQ(E::BallInMap, marks) << "a second landing leaves the cell marked";
}

TEST_F(BingoLandEngineTest, TurnCarriesNumbersAndMarksClockwise) {
    // Numbers 1 and 6 are marked. Turning block 1 moves (1, 0) to (0, 0), (0, 0) to (0, 1), (0, 1)
    // to (1, 1) and (1, 1) to (1, 0), so 6 and 1 end up side by side in the top row, still marked.
    mark({{0, 0}, {1, 0}});
    E::updateRotateAction(1);
    EXPECT_EQ(E::BallInMap(0, 0), 1);
    EXPECT_EQ(E::BallInMap(0, 1), 1);
    EXPECT_EQ(E::BallInMap(1, 0), 0);
    EXPECT_EQ(E::BallInMap(1, 1), 0);
    EXPECT_EQ(E::getNumberPos(7), (CellPos{1, 0})) << "the number that was at (1, 1)";
    EXPECT_EQ(E::getNumberPos(1), (CellPos{0, 1}));
    EXPECT_EQ(E::getNumberPos(6), (CellPos{0, 0}));
    EXPECT_EQ(E::getNumberPos(2), (CellPos{1, 1}));
}

TEST_F(BingoLandEngineTest, EachBlockTurnsOnlyItsOwnCells) {
    struct Case {
        int32_t part;
        Cell topLeft;
    };
    // The blocks are the 2 x 2 corners of the card; row 2 and column 2 belong to none of them.
    // Block 4 starts as 19, 20 over 24, 25 and becomes 24, 19 over 25, 20 after one turn.
    const Case cases[] = {{1, {0, 0}}, {2, {0, 3}}, {3, {3, 0}}, {4, {3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        E::resetStatics();
        const Grid<int32_t> before = E::NumberMap;
        const int32_t r = c.topLeft.row;
        const int32_t k = c.topLeft.col;
        E::updateRotateAction(c.part);
        EXPECT_EQ(E::NumberMap(r, k), before(r + 1, k)) << "top-left takes the old bottom-left";
        EXPECT_EQ(E::NumberMap(r, k + 1), before(r, k)) << "top-right takes the old top-left";
        EXPECT_EQ(E::NumberMap(r + 1, k + 1), before(r, k + 1)) << "bottom-right takes the old top-right";
        EXPECT_EQ(E::NumberMap(r + 1, k), before(r + 1, k + 1)) << "bottom-left takes the old bottom-right";
        for (int32_t row = 0; row < 5; ++row) {
            for (int32_t col = 0; col < 5; ++col) {
                const bool inBlock = row >= r && row <= r + 1 && col >= k && col <= k + 1;
                if (!inBlock) {
                    EXPECT_EQ(E::NumberMap(row, col), before(row, col));
                }
            }
        }
        for (int turn = 0; turn < 3; ++turn) E::updateRotateAction(c.part);
        EXPECT_EQ(E::NumberMap, before) << "four turns restore the card";
    }
}

TEST_F(BingoLandEngineTest, TurnRecomputesStatuses) {
    // After the turn the marks sit at (0, 0), (1, 0) and (0, 2), so (0, 1) becomes a candidate.
    mark({{1, 0}, {1, 1}, {0, 2}});
    // Here (0, 1) has marked neighbours at (0, 2) and (1, 1), but they lie in different lines and
    // neither makes three, so the later candidate status must come from the turn.
    EXPECT_EQ(E::StatusMap(0, 1), E::STATUS_NORMAL);
    E::updateRotateAction(1);
    EXPECT_EQ(E::StatusMap(0, 1), E::STATUS_CANDIDATE);
    EXPECT_EQ(E::StatusMap(1, 1), E::STATUS_NORMAL);

    // Any other block number turns nothing but still recomputes.
    const Grid<int32_t> card = E::NumberMap;
    const Grid<int32_t> marks = E::BallInMap;
    const Grid<int32_t> statuses = E::StatusMap;
    for (int32_t part : {0, 5, 7, -1}) {
        E::StatusMap.Fill(E::STATUS_BINGO);
        E::updateRotateAction(part);
        EXPECT_EQ(E::NumberMap, card);
        EXPECT_EQ(E::BallInMap, marks);
        EXPECT_EQ(E::StatusMap, statuses);
    }
}

TEST_F(BingoLandEngineTest, KnownCardIsInstalledAndBadCardsRefused) {
    Grid<int32_t> reversed(5, 5);
    // The single index runs along the rows, so 25 goes to (0, 0) and 1 to (4, 4).
    for (int32_t k = 0; k < 25; ++k) reversed[size_t(k)] = 25 - k;
    ASSERT_TRUE(E::setNumberMap(reversed));
    EXPECT_EQ(E::getNumberPos(1), (CellPos{4, 4}));
    EXPECT_EQ(E::getNumberPos(25), (CellPos{0, 0}));

    MemoryLog log;
    Services::Install(&log);
    Grid<int32_t> duplicate = reversed;
    // 1 already sits at (4, 4), so this card holds it twice and lacks 25.
    duplicate(0, 0) = 1;
    Grid<int32_t> outOfRange = reversed;
    // The other 24 numbers stay distinct, so the range is the only rule broken.
    outOfRange(0, 0) = 26;
    for (const Grid<int32_t>& bad : {Grid<int32_t>(3, 3, 1), duplicate, outOfRange, Grid<int32_t>()}) {
        EXPECT_FALSE(E::setNumberMap(bad));
        EXPECT_EQ(E::NumberMap, reversed);
    }
    EXPECT_EQ(log.Count("BingoLandEngine: refused"), 4u);
}

}  // namespace
}  // namespace eggspin
