/*
 * Checks the static 6 by 6 number field of the rock digging game: how it is dealt, how loose codes
 * fall, and how a number is found again. The field lives in static members, so the fixture resets
 * it before and after each test; otherwise one test's deal would leak into the next. Deals draw
 * from the seeded random source, while the gravity and fall tests load a single known column
 * through setNumberMap. Positions are row first, column second, with row 0 at the top.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sidegames/rockcrush/RockCrushEngine.h"
#include "support/SeededServices.h"

namespace eggspin {
namespace {

using Engine = RockCrushEngine;
using Column = std::array<int32_t, Engine::ROWS>;

class RockCrushEngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::resetStatics(); }
    void TearDown() override { Engine::resetStatics(); }

    // An otherwise empty field with `cells` in column `col`, top to bottom.
    static Grid<int32_t> fieldWithColumn(int32_t col, const Column& cells) {
        Grid<int32_t> field(Engine::ROWS, Engine::COLS, Engine::CODE_EMPTY);
        for (int32_t row = 0; row < Engine::ROWS; ++row) field(row, col) = cells[size_t(row)];
        return field;
    }

    testing::SeededServices services;
};

TEST_F(RockCrushEngineTest, DealKeepsItsInvariantsOverManySeeds) {
    // A single deal could satisfy the placement rules by luck, so they are checked on 400
    // different seeds.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        services.random.Seed(seed);
        Engine::initNumberMap();
        const Grid<int32_t>& field = Engine::NumberMap;

        EXPECT_EQ(field(0, 5), Engine::CODE_EMPTY);
        EXPECT_EQ(field(5, 0), Engine::CODE_EGG);
        std::array<int, 37> seen{};
        for (int32_t code : field.Cells()) {
            // The range checks are ASSERTs because the code becomes an index into seen; going on
            // with a stray value would write outside the array.
            ASSERT_GE(code, 0);
            ASSERT_LE(code, 35) << "36 must leave the field";
            ++seen[size_t(code)];
        }
        // Counting catches duplicates as well as gaps: exactly one cell is empty and each code
        // from 1 up occurs once.
        EXPECT_EQ(seen[0], 1);
        for (int32_t code = 1; code <= Engine::CODE_COUNT; ++code) EXPECT_EQ(seen[size_t(code)], 1) << code;
        // The block is the bulldozer's own corner (0, 5) plus its left, lower and diagonal
        // neighbours (0, 4), (1, 5) and (1, 4).
        for (int32_t row = 0; row <= 1; ++row)
            for (int32_t col = 4; col <= 5; ++col)
                EXPECT_FALSE(Engine::isBomb(field(row, col)) || Engine::isRocket(field(row, col)))
                    << "bomb or rocket next to the bulldozer at (" << row << ", " << col << ")";
    }
}

TEST_F(RockCrushEngineTest, DealReplaysFromTheSeededSource) {
    services.random.Seed(77);
    Engine::initNumberMap();
    // This has to be a copy, since the next deal overwrites the static field and a reference would
    // compare it with itself.
    const Grid<int32_t> first = Engine::NumberMap;
    services.random.Seed(77);
    Engine::initNumberMap();
    EXPECT_EQ(Engine::NumberMap, first);
    services.random.Seed(78);
    Engine::initNumberMap();
    EXPECT_NE(Engine::NumberMap, first);
}

// One column before and after falling, listed top to bottom. The bulldozer's x is its row and y
// its column: at {3, 5} it splits column 5, so the 9 above it stops in row 2 while the 14 below it
// drops to row 5.
struct GravityCase {
    const char* name;
    int32_t col;
    Column before;
    CellPos bulldozer;
    Column after;
};

TEST_F(RockCrushEngineTest, GravityPacksEachColumnOntoTheBottomOrTheBulldozer) {
    const GravityCase cases[] = {
        {"loose rocks pack at the bottom", 2, {7, 0, 12, 0, 0, 31}, {0, 5}, {0, 0, 0, 7, 12, 31}},
        {"a bulldozer in another column is no floor", 2, {7, 0, 12, 0, 0, 31}, {3, 3}, {0, 0, 0, 7, 12, 31}},
        {"the bulldozer's cell is a floor", 5, {9, 0, 0, 0, 14, 0}, {3, 5}, {0, 0, 9, 0, 0, 14}},
        {"bulldozer at the bottom", 1, {3, 0, 4, 0, 0, 0}, {5, 1}, {0, 0, 0, 3, 4, 0}},
        {"bulldozer on top, the rest still falls", 0, {0, 5, 0, 6, 0, 0}, {0, 0}, {0, 0, 0, 0, 5, 6}},
        {"a full column stays", 3, {1, 2, 3, 4, 5, 6}, {0, 5}, {1, 2, 3, 4, 5, 6}},
        {"the egg in its corner stays", 0, {0, 0, 0, 0, 0, 26}, {0, 5}, {0, 0, 0, 0, 0, 26}},
        {"a bulldozer off the field changes nothing", 4, {8, 0, 0, 0, 0, 0}, {-1, -1}, {0, 0, 0, 0, 0, 8}},
    };
    for (const GravityCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Engine::setNumberMap(fieldWithColumn(c.col, c.before)));
        Engine::refreshNumberMap(c.bulldozer.x, c.bulldozer.y);
        // Comparing the whole field also shows that the other columns stayed empty.
        EXPECT_EQ(Engine::NumberMap, fieldWithColumn(c.col, c.after));
    }
}

TEST_F(RockCrushEngineTest, FallCountsEveryEmptyCellDownToTheBulldozer) {
    ASSERT_TRUE(Engine::setNumberMap(fieldWithColumn(2, {7, 0, 12, 0, 0, 31})));
    struct Case {
        int32_t row, col;
        CellPos bulldozer;
        int32_t fall;
    };
    // The cases share one field, so DownNumberWeight must only count and not move anything. Rock 7
    // in row 0 has holes in rows 1, 3 and 4, hence a fall of 3; a bulldozer in row 3 leaves only
    // the hole in row 1.
    const Case cases[] = {
        {0, 2, {0, 5}, 3},   // the holes need not be adjacent
        {2, 2, {0, 5}, 2},   // only the holes below count
        {5, 2, {0, 5}, 0},   // the bottom row never falls
        {0, 2, {3, 2}, 1},   // the scan stops at the bulldozer without counting it
        {2, 2, {3, 2}, 0},   // resting on the bulldozer
        {2, 2, {1, 2}, 2},   // below the bulldozer the column falls as usual
        {0, 2, {1, 2}, 0},   // right on top of the bulldozer
        {0, 2, {3, 4}, 3},   // another column's bulldozer is no floor
        {6, 2, {0, 5}, 0},   // outside the field
        {0, -1, {0, 5}, 0},  // outside the field
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::DownNumberWeight(c.row, c.col, c.bulldozer.x, c.bulldozer.y), c.fall)
            << "(" << c.row << ", " << c.col << ") bulldozer (" << c.bulldozer.x << ", " << c.bulldozer.y << ")";
}

TEST_F(RockCrushEngineTest, NumberPositionsFollowTheFieldAndVanishWhenDug) {
    // Before the first deal the field holds 1..35 in row order, then the empty cell.
    EXPECT_EQ(Engine::getNumberPos(1), (CellPos{0, 0}));
    // Number 12 has index 11 in row order, and 11 = 1 * 6 + 5 gives row 1, column 5.
    EXPECT_EQ(Engine::getNumberPos(12), (CellPos{1, 5}));
    EXPECT_EQ(Engine::getNumberPos(35), (CellPos{5, 4}));
    EXPECT_EQ(Engine::NumberMap(5, 5), Engine::CODE_EMPTY);

    Engine::NumberMap(1, 5) = Engine::CODE_EMPTY;  // the bulldozer dug rock 12
    EXPECT_FALSE(Engine::getNumberPos(12).Found());
    EXPECT_FALSE(Engine::getNumberPos(0).Found()) << "an empty cell carries no number";

    // Column 5 reads 6, 0, 18, 24, 30 above the bulldozer and becomes 0, 6, 18, 24, 30; only rock
    // 6 has a hole below it.
    Engine::refreshNumberMap(5, 5);  // bulldozer in the empty corner; rock 6 falls into the hole
    EXPECT_EQ(Engine::getNumberPos(6), (CellPos{1, 5}));
}

TEST_F(RockCrushEngineTest, ResetAndSetterGuardTheField) {
    services.random.Seed(5);
    Engine::initNumberMap();
    Engine::resetStatics();
    for (int32_t k = 0; k < 35; ++k) EXPECT_EQ(Engine::NumberMap[size_t(k)], k + 1);
    EXPECT_EQ(Engine::NumberMap[35], 0);

    // Five rows do not fit the six-row field, so the setter must return false, log the refusal and
    // keep the field from the reset.
    EXPECT_FALSE(Engine::setNumberMap(Grid<int32_t>(5, 6, 0)));
    EXPECT_TRUE(services.log.Contains("refused"));
    EXPECT_EQ(Engine::NumberMap.Rows(), 6);
    EXPECT_EQ(Engine::NumberMap[0], 1) << "a refused field leaves the old one";
}

}  // namespace
}  // namespace eggspin
