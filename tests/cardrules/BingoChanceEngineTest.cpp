/*
 * Checks the rules of a 3 x 3 bingo card whose centre is free: dealing, landing numbers, reach
 * statuses and completed lines. The fixture puts a known card into the engine, and its helpers
 * turn card positions into the numbers the engine takes. A landing goes through setBallInNumber,
 * which marks the cell and recomputes the statuses; the tests then read the maps or ask
 * checkBingoResult about one number and one direction. Marks stay until initBallInMap clears them,
 * so a loop over cases has to call it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "chance/bingochance/BingoChanceEngine.h"
#include "core/Global.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

using E = BingoChanceEngine;

struct Cell {
    int32_t row;
    int32_t col;
};

// Every test plays on this card, freshly dealt with only the centre marked.
//   1  2  3
//   4 26  5
//   6  7  8
class BingoChanceEngineTest : public ::testing::Test {
protected:
    E e;
    void SetUp() override {
        e.initBallInMap();
        e.initStatusMap();
        ASSERT_TRUE(e.setNumberMap(Grid<int32_t>(3, 3, {1, 2, 3, 4, 26, 5, 6, 7, 8})));
    }
    // PositionsAndBadCards installs a log that lives on its own stack. Uninstalling it here keeps
    // later tests from logging through a dangling pointer.
    void TearDown() override { Services::Install(static_cast<ILog*>(nullptr)); }

    int32_t numberAt(Cell cell) { return e.NumberMap(cell.row, cell.col); }
    // ASSERT_TRUE returns from this helper alone, so after a failure the test body runs on with
    // the remaining cells unmarked. The centre and a cell already marked would fail here, because
    // the engine refuses both.
    void mark(const std::vector<Cell>& cells) {
        for (Cell cell : cells) ASSERT_TRUE(e.setBallInNumber(numberAt(cell)));
    }
    // Scans row by row, so expected lists must be in that order too, for example (0, 2), (1, 0),
    // (2, 2).
    std::vector<std::pair<int32_t, int32_t>> reaches() {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t col = 0; col < 3; ++col)
                if (e.StatusMap(row, col) == E::STATUS_CANDIDATE) cells.emplace_back(row, col);
        return cells;
    }
    // The index is the direction asked for: 0 the row, 1 the column, 2 the row = column diagonal,
    // 3 the other diagonal. Lines that do not pass through this cell are not reported, even when
    // they are complete.
    std::array<int32_t, 4> linesThrough(Cell cell) {
        std::array<int32_t, 4> kinds{};
        for (int32_t d = 0; d < 4; ++d) kinds[size_t(d)] = e.checkBingoResult(numberAt(cell), d);
        return kinds;
    }
};

// An incomplete line, a number off the card and a direction outside 0..3 all give this value, so
// it does not tell which of them applied.
constexpr int32_t NONE = Global::GEME_BINGOCHANCE_NONE;

TEST_F(BingoChanceEngineTest, FreshDealHasAFreeCentreAndEightDistinctNumbers) {
    e.initNumberMap();
    e.initBallInMap();
    e.initStatusMap();
    EXPECT_EQ(e.NumberMap(1, 1), E::FREE_NUMBER);
    EXPECT_EQ(e.BallInMap(1, 1), 1);
    EXPECT_EQ(e.StatusMap(1, 1), E::STATUS_BALLIN);

    std::set<int32_t> numbers;
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            const int32_t number = e.NumberMap(row, col);
            EXPECT_GE(number, 1);
            EXPECT_LE(number, 25);
            EXPECT_EQ(number, e.AllNumberMap(row, col)) << "dealt from the deck's top-left block";
            EXPECT_EQ(e.BallInMap(row, col), 0);
            EXPECT_EQ(e.StatusMap(row, col), E::STATUS_NORMAL) << "no reach on a fresh card";
            numbers.insert(number);
        }
    }
    EXPECT_EQ(numbers.size(), 8u);

    std::vector<int32_t> deck = e.AllNumberMap.Cells();
    std::sort(deck.begin(), deck.end());
    for (int32_t k = 0; k < 25; ++k) EXPECT_EQ(deck[size_t(k)], k + 1);
}

TEST_F(BingoChanceEngineTest, ReachCellsFollowTheMarks) {
    using Cells = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* name;
        std::vector<Cell> marks;
        Cells reaches;
    };
    // With the centre marked, a single outer mark already leaves the opposite cell one short of a
    // line. Marks at (0, 0) and (0, 1) give three reaches: (0, 2) would end the row, (2, 1) the
    // middle column and (2, 2) the diagonal.
    const Case cases[] = {
        {"one corner", {{0, 0}}, {{2, 2}}},
        {"top middle", {{0, 1}}, {{2, 1}}},
        {"middle left", {{1, 0}}, {{1, 2}}},
        {"bottom-left corner", {{2, 0}}, {{0, 2}}},
        {"two of the top row", {{0, 0}, {0, 1}}, {{0, 2}, {2, 1}, {2, 2}}},
        {"two corners of a column", {{0, 0}, {2, 0}}, {{0, 2}, {1, 0}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.initBallInMap();
        e.initStatusMap();
        mark(c.marks);
        EXPECT_EQ(reaches(), c.reaches);
        for (Cell cell : c.marks) EXPECT_EQ(e.getNumberStatus(numberAt(cell)), E::STATUS_BALLIN);
    }
}

TEST_F(BingoChanceEngineTest, MiddleColumnCompletesWithTheFreeCentre) {
    mark({{0, 1}});
    EXPECT_EQ(linesThrough({0, 1}), (std::array<int32_t, 4>{NONE, NONE, NONE, NONE}));
    EXPECT_EQ(e.getNumberStatus(numberAt({2, 1})), E::STATUS_CANDIDATE);
    mark({{2, 1}});
    EXPECT_EQ(linesThrough({2, 1}), (std::array<int32_t, 4>{NONE, Global::GEME_BINGOCHANCE_VERT, NONE, NONE}));
}

TEST_F(BingoChanceEngineTest, LinesCompletedByOneNumber) {
    struct Case {
        const char* name;
        std::vector<Cell> before;
        Cell last;
        std::array<int32_t, 4> kinds;
    };
    // In the corner case (0, 2), the centre and (2, 0) already form the other diagonal before the
    // last ball, yet the fourth entry stays NONE: (0, 0) is not on that line.
    const Case cases[] = {
        {"top row only; no diagonal off the diagonal cells",
         {{0, 0}, {0, 2}},
         {0, 1},
         {Global::GEME_BINGOCHANCE_HROI, NONE, NONE, NONE}},
        {"top row and the other diagonal",
         {{0, 0}, {0, 1}, {2, 0}},
         {0, 2},
         {Global::GEME_BINGOCHANCE_HROI, NONE, NONE, Global::GEME_BINGOCHANCE_VH}},
        {"bottom row and the row = column diagonal",
         {{2, 0}, {2, 1}, {0, 0}},
         {2, 2},
         {Global::GEME_BINGOCHANCE_HROI, NONE, Global::GEME_BINGOCHANCE_HV, NONE}},
        {"middle row through the centre", {{1, 0}}, {1, 2}, {Global::GEME_BINGOCHANCE_HROI, NONE, NONE, NONE}},
        {"corner completing row, column and diagonal",
         {{0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 2}},
         {0, 0},
         {Global::GEME_BINGOCHANCE_HROI, Global::GEME_BINGOCHANCE_VERT, Global::GEME_BINGOCHANCE_HV, NONE}},
        {"nothing complete", {{0, 0}}, {2, 1}, {NONE, NONE, NONE, NONE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.initBallInMap();
        mark(c.before);
        EXPECT_EQ(linesThrough(c.last), (std::array<int32_t, 4>{NONE, NONE, NONE, NONE})) << "not landed yet";
        mark({c.last});
        EXPECT_EQ(linesThrough(c.last), c.kinds);
        for (int32_t badDirection : {-1, 4}) EXPECT_EQ(e.checkBingoResult(numberAt(c.last), badDirection), NONE);
    }
}

TEST_F(BingoChanceEngineTest, SecondLandingOnANumberIsRefused) {
    EXPECT_TRUE(e.setBallInNumber(3));
    // Copied after the first landing, so the comparison shows that the refused call touched
    // neither map.
    const Grid<int32_t> marks = e.BallInMap;
    const Grid<int32_t> statuses = e.StatusMap;
    EXPECT_FALSE(e.setBallInNumber(3));
    EXPECT_EQ(e.BallInMap, marks);
    EXPECT_EQ(e.StatusMap, statuses);
    EXPECT_FALSE(e.setBallInNumber(E::FREE_NUMBER)) << "the free centre is always marked";
}

TEST_F(BingoChanceEngineTest, NumberOffTheCardMarksNothingButIsAccepted) {
    mark({{0, 0}});
    const Grid<int32_t> marks = e.BallInMap;
    // 9 and 25 are in the ball range but not on this card; 0 is no ball number at all. Unlike a
    // repeat, such a landing returns true, so the result alone does not mean that a cell was
    // marked.
    for (int32_t number : {9, 25, 0}) {
        e.StatusMap.Fill(E::STATUS_CANDIDATE);  // stale on purpose: the call recomputes it
        EXPECT_TRUE(e.setBallInNumber(number));
        EXPECT_EQ(e.BallInMap, marks);
        EXPECT_EQ(reaches(), (std::vector<std::pair<int32_t, int32_t>>{{2, 2}}));
        EXPECT_EQ(e.getNumberPos(number), CellPos{});
        EXPECT_EQ(e.getNumberStatus(number), E::STATUS_NORMAL);
        for (int32_t d = 0; d < 4; ++d) EXPECT_EQ(e.checkBingoResult(number, d), NONE);
    }
}

TEST_F(BingoChanceEngineTest, NewDealClearsTheMarks) {
    mark({{0, 0}, {0, 1}, {0, 2}});
    e.initNumberMap();
    e.initBallInMap();
    e.initStatusMap();
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t col = 0; col < 3; ++col) EXPECT_EQ(e.BallInMap(row, col), (row == 1 && col == 1) ? 1 : 0);
    EXPECT_TRUE(reaches().empty());
}

TEST_F(BingoChanceEngineTest, PositionsAndBadCards) {
    EXPECT_EQ(e.getNumberPos(5), (CellPos{1, 2}));
    EXPECT_EQ(e.getNumberPos(E::FREE_NUMBER), (CellPos{1, 1}));

    MemoryLog log;
    Services::Install(&log);
    const Grid<int32_t> card = e.NumberMap;
    // The last three differ from the fixture's card in a single cell, so each breaks one rule by
    // itself. A refusal must leave the old card in place and log one message.
    const Grid<int32_t> bad[] = {
        Grid<int32_t>(5, 5, 1), Grid<int32_t>(3, 3, {1, 2, 3, 4, 9, 5, 6, 7, 8}),  // centre not free
        Grid<int32_t>(3, 3, {1, 1, 3, 4, 26, 5, 6, 7, 8}),                         // a number twice
        Grid<int32_t>(3, 3, {0, 2, 3, 4, 26, 5, 6, 7, 8}),                         // outside 1..25
    };
    for (const Grid<int32_t>& grid : bad) {
        EXPECT_FALSE(e.setNumberMap(grid));
        EXPECT_EQ(e.NumberMap, card);
    }
    EXPECT_EQ(log.Count("BingoChanceEngine: refused"), 4u);
}

}  // namespace
}  // namespace eggspin
