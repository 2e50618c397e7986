/*
 * Plays the ColorBlast table on boards laid by hand and checks its pieces, labels, payouts, eggs
 * and timing. A typical test starts a round with a stake, lays the board into the engine's static
 * maps, feeds landed numbers into the table's buffer and advances the simulated clock before
 * looking. Nothing plays until the third landing; the first three then go as one wave, later ones
 * step by step, and the eighth leads to the end of the round. The engine maps outlive a single
 * step, so checks read them for the settled board and the scene objects for what the player sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "colorblast/ColorBlastFixture.h"

namespace eggspin::colorblast_test {
namespace {

using Table = ColorBlastFixture;

// Numbers that no piece of the test boards carries.
constexpr int32_t kOff1 = 20, kOff2 = 21, kOff3 = 22, kOff4 = 23, kOff5 = 24, kOff6 = 25, kOff7 = 19;

// ---- reset and round start ----

TEST_F(Table, ResetShowsPlainPiecesAndClearsTheRound) {
    // Leftovers of a finished round are planted first, so that the checks below can pass only if
    // init() clears them, not because the table happened to be new.
    table->nGetEggs = {2, 3};
    table->isFinished = true;
    table->init();
    EXPECT_FALSE(table->isFinished);
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_NONE, Global::EGG_NONE}));
    // The two counters differ by one in meaning: ballBufferIndex is the index of the last landing,
    // -1 for none, while processBufferIndex counts the landings played. After three played
    // landings they stand at 2 and 3.
    EXPECT_EQ(table->ballBufferIndex, -1);
    EXPECT_EQ(table->processBufferIndex, 0);
    for (int32_t row = 0; row < E::ROWS; ++row) {
        for (int32_t col = 0; col < E::COLS; ++col) {
            const int32_t code = E::ColorMap(row, col);
            // An assertion that stops the test, because the code is used as an index into the
            // sprite names just below, and an empty cell has no entry there.
            ASSERT_TRUE(E::isColor(code));
            EXPECT_TRUE(IsShown(part(row, col, "BG")));
            EXPECT_EQ(part(row, col, "BG")->GetComponent<Sprite>()->spriteName,
                      Global::COLORBLAST_ITEM_SPRITE_NAME[size_t(code)]);
            EXPECT_FALSE(IsShown(part(row, col, "Number")));
        }
    }
    for (int32_t col = 0; col < E::COLS; ++col) {
        EXPECT_TRUE(IsShown(table->OddObjects[size_t(col)]));
        EXPECT_FALSE(IsShown(table->OddBottomObjects[size_t(col)]));
        EXPECT_FALSE(IsShown(table->holderAt(col)));
    }
    for (SceneObject* o : {table->EggsSet[0], table->EggsSet[1], table->EggsBottomSet[0], table->EggsBottomSet[1],
                           table->AllNotic, table->BingoObj, table->BingoWinNotice})
        EXPECT_FALSE(IsShown(o)) << o->name;
}

// The deal itself is not laid by hand here, so the test checks totals and the agreement between
// engine maps and scene, not positions.
TEST_F(Table, RoundStartDealsNumbersAndTwoBombsOntoTheCells) {
    host.stakes[Global::GEME_COLORBLAST] = 3100;  // every egg of this stake is the top egg
    table->StartGame();
    int bombs = 0, numbered = 0;
    for (int32_t row = 0; row < E::ROWS; ++row) {
        for (int32_t col = 0; col < E::COLS; ++col) {
            const int32_t number = E::NumberMap(row, col);
            // Zero in NumberMap means that the cell carries no number, so its label has to be
            // hidden.
            EXPECT_EQ(IsShown(part(row, col, "Number")), number != 0);
            if (number != 0) {
                ++numbered;
                EXPECT_EQ(shownText(part(row, col, "Number")), std::to_string(number));
            }
            const int32_t code = E::ColorMap(row, col);
            EXPECT_EQ(part(row, col, "BG")->GetComponent<Sprite>()->spriteName,
                      Global::COLORBLAST_ITEM_SPRITE_NAME[size_t(code)]);
            // Both kinds of bomb count towards the two expected below, but the extra effect object
            // belongs to the special one alone.
            EXPECT_EQ(IsShown(part(row, col, "bombeff")), code == E::COLOR_BLAST_BOMB_SPE);
            if (E::isBomb(code)) ++bombs;
        }
    }
    EXPECT_EQ(numbered, 25);
    EXPECT_EQ(bombs, 2);
    EXPECT_TRUE(IsShown(table->EggsSet[0]));
    EXPECT_TRUE(IsShown(table->EggsBottomSet[0]));
    EXPECT_EQ(table->EggsBottomSet[0]->GetComponent<Sprite>()->spriteName, "egg_Lv10");
    // Whether a second egg is dealt is left open; what must hold is that its copy on the board and
    // the one at the bottom are shown or hidden together.
    EXPECT_EQ(IsShown(table->EggsSet[1]), IsShown(table->EggsBottomSet[1]));
}

// Expected label texts for one stake, columns from left to right. At stake 100 an outer column
// shows 150, the middle one 40 and a cleared board 5000; stake 10 gives a tenth of each. Stake 0
// expects blank labels, not "0".
struct LabelCase {
    int32_t stake;
    std::array<const char*, 7> columns;
    const char* allClear;
};

class StakeLabels : public ColorBlastFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(StakeLabels, ColumnAndAllClearLabelsFollowTheStake) {
    const LabelCase c = GetParam();
    startRound(c.stake, fullBoard(), {});
    for (int32_t col = 0; col < E::COLS; ++col) {
        EXPECT_EQ(shownText(table->OddObjects[size_t(col)]), c.columns[size_t(col)]) << "column " << col;
        EXPECT_EQ(shownText(table->OddBottomObjects[size_t(col)]), c.columns[size_t(col)]) << "column " << col;
        EXPECT_TRUE(IsShown(table->OddObjects[size_t(col)]));
        EXPECT_FALSE(IsShown(table->OddBottomObjects[size_t(col)]));
    }
    EXPECT_EQ(shownText(table->AllWinObject), c.allClear);
}

INSTANTIATE_TEST_SUITE_P(Table, StakeLabels,
                         ::testing::Values(LabelCase{100, {"150", "60", "50", "40", "50", "60", "150"}, "5000"},
                                           LabelCase{10, {"15", "6", "5", "4", "5", "6", "15"}, "500"},
                                           LabelCase{0, {"", "", "", "", "", "", ""}, ""}));

// ---- the first three numbers ----

struct FirstWaveCase {
    // The numbers in landing order, and the cells empty once the wave has settled. A repeated
    // number or one off the board takes no extra piece: 11, 11, 12 empties 2 cells.
    std::array<int32_t, 3> landed;
    int emptied;
};

class FirstWave : public ColorBlastFixture, public ::testing::WithParamInterface<FirstWaveCase> {};

TEST_P(FirstWave, TwoNumbersOnlyMarkTheThirdPlaysAllThreeInOneWave) {
    // 11, 12 and 13 on pieces of three columns; 20 on none.
    startRound(0, fullBoard(), {{2, 1, 11}, {5, 3, 12}, {7, 5, 13}});
    // A copy, since the engine changes ColorMap in place once the wave plays.
    const Grid<int32_t> before = E::ColorMap;
    const auto landed = GetParam().landed;

    land(landed[0]);
    // A full second passes after each of the first two landings, long enough for a step that
    // started too early to show up as a changed board.
    world.RunFor(1);
    land(landed[1]);
    world.RunFor(1);
    EXPECT_EQ(E::ColorMap, before) << "two numbers do not change the board";
    for (int32_t n : {landed[0], landed[1]}) {
        const CellPos at = E::getNumberPos(n);
        // A number on no piece has no position and nothing to mark. In a found position x is the
        // row and y the column.
        if (at.Found()) {
            EXPECT_TRUE(IsShown(part(at.x, at.y, "Hit"))) << n;
        }
    }

    land(landed[2]);
    // True as soon as one landed piece has left the board. kOff1 is left out because it was never
    // there and would end the wait at once.
    auto anyGone = [&] {
        for (int32_t n : landed)
            if (n != kOff1 && !E::getNumberPos(n).Found()) return true;
        return false;
    };
    ASSERT_TRUE(world.RunUntil(anyGone, 5, 60));
    // Checked at the moment the first piece is seen gone, before any more time passes: had the
    // numbers been played one after another, the others would still be found.
    for (int32_t n : landed) EXPECT_FALSE(E::getNumberPos(n).Found()) << n << " went in the same wave";
    runSteps();
    EXPECT_EQ(table->processBufferIndex, 3);
    // The count is exact because closing the holes makes no new match. A piece that drops one row
    // is 2 short of that row's pattern, so it differs from its side neighbours by 1 or 3 modulo 5,
    // and from the piece now below it by 4.
    EXPECT_EQ(emptyCells(), GetParam().emptied);
    struct Piece {
        int32_t col, number;
    };
    for (const Piece piece : {Piece{1, 11}, Piece{3, 12}, Piece{5, 13}}) {
        // A single hole per column: the pieces above close it, the top cell ends empty.
        const bool played = std::find(landed.begin(), landed.end(), piece.number) != landed.end();
        EXPECT_EQ(E::ColorMap(0, piece.col) == E::COLOR_BLAST_NONE, played) << "column " << piece.col;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstWave,
                         ::testing::Values(FirstWaveCase{{11, 12, 13}, 3}, FirstWaveCase{{11, 11, 12}, 2},
                                           FirstWaveCase{{11, kOff1, 12}, 2}));

// ---- blasts ----

TEST_F(Table, ABlastSendsANumberedNeighbourAboveItsColumnAndItComesBackAsABomb) {
    // One full column; the bomb carrying 5 sits under the red piece carrying 7.
    startRound(0, {"...B...", "...G...", "...P...", "...R...", "...n...", "...Y...", "...B...", "...G...", "...P..."},
               {{3, 3, 7}, {4, 3, 5}});
    land({5, kOff1, kOff2});
    // The holder has to be caught while the bomb still waits, as it is hidden again once the bomb
    // has come back.
    ASSERT_TRUE(world.RunUntil([&] { return IsShown(table->holderAt(3)); }, 5, 60));
    EXPECT_EQ(holderText(3), "x1");
    // BombMap keeps the carried number, not a piece code, with the first waiting bomb of a column
    // in row 0; zero means that none waits.
    EXPECT_EQ(E::BombMap(0, 3), 7);
    runSteps();

    // The column had no empty cell at its top: the bomb took row 0 from the blue piece, then the holes closed.
    const std::array<int32_t, 9> column = {-1,
                                           -1,
                                           -1,
                                           E::COLOR_BLAST_BOMB_NOR,
                                           E::COLOR_BLAST_GREEN,
                                           E::COLOR_BLAST_PURPLE,
                                           E::COLOR_BLAST_BLUE,
                                           E::COLOR_BLAST_GREEN,
                                           E::COLOR_BLAST_PURPLE};
    // The blast empties rows 3 to 5: the red piece, the bomb and the yellow piece. The returning
    // bomb replaces the blue piece in row 0, so bomb, green and purple fall three rows to 3, 4 and
    // 5, above the untouched blue, green and purple in 6 to 8.
    for (int32_t row = 0; row < E::ROWS; ++row) EXPECT_EQ(E::ColorMap(row, 3), column[size_t(row)]) << "row " << row;
    EXPECT_EQ(E::NumberMap(3, 3), 7);
    EXPECT_FALSE(E::getNumberPos(5).Found());
    EXPECT_EQ(shownText(part(3, 3, "Number")), "7");
    EXPECT_EQ(part(3, 3, "BG")->GetComponent<Sprite>()->spriteName, "cb_bomb_nor");
    EXPECT_FALSE(IsShown(table->holderAt(3)));
    for (int32_t code : E::BombMap.Cells()) EXPECT_EQ(code, 0);
}

TEST_F(Table, ASpecialBombSetsOffANormalBombOneSecondLater) {
    startRound(0, {".......", ".......", ".......", "....n..", "...s...", ".......", ".......", ".......", "......."},
               {{4, 3, 5}, {3, 4, 8}});
    // Only the special bomb's number lands. The normal bomb carries 8, which is not played, so it
    // can go off only through the special one, which reaches it diagonally.
    land({5, kOff1, kOff2});
    double special = -1, normal = -1;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // Each time is taken on the first frame that shows a copy, with -1 for not seen yet.
            // The effects are short-lived, so looking once after the step would miss them.
            if (special < 0 && liveCopies(table->EffectSet, "bomb_spec_effect") > 0) special = world.Now();
            if (normal < 0 && liveCopies(table->EffectSet, "bomb_effect") > 0) normal = world.Now();
            return normal >= 0;
        },
        10, 60));
    ASSERT_GE(special, 0);
    // The tolerance is a little more than one frame at 60 a second, about 0.017 s.
    EXPECT_NEAR(normal - special, 1.0, 0.02);
    runSteps();
    EXPECT_EQ(emptyCells(), E::ROWS * E::COLS);
    world.RunFor(1.1);
    EXPECT_EQ(liveCopies(table->EffectSet, "bomb_effect"), 0) << "blast copies go after 1 s";
}

TEST_F(Table, APoppedNumberedPieceWaitsAboveItsColumnAndReturnsAsABomb) {
    // Taking the blue piece away lets the red piece carrying 9 fall onto the other red one.
    startRound(0, {".......", ".......", ".......", ".......", ".......", ".......", "..R....", "..B....", "..R...."},
               {{6, 2, 9}, {7, 2, 1}});
    // Landing 1 removes the blue piece at row 7. The red piece with 9 drops next to the red one at
    // row 8 and both pop, but the number survives as a waiting bomb, which then falls through the
    // empty column to row 8.
    land({1, kOff1, kOff2});
    ASSERT_TRUE(world.RunUntil([&] { return IsShown(table->holderAt(2)); }, 10, 60));
    EXPECT_EQ(holderText(2), "x1");
    runSteps();
    EXPECT_EQ(E::ColorMap(8, 2), E::COLOR_BLAST_BOMB_NOR);
    EXPECT_EQ(E::NumberMap(8, 2), 9);
    EXPECT_EQ(emptyCells(), E::ROWS * E::COLS - 1);
    EXPECT_FALSE(IsShown(table->OddBottomObjects[2])) << "the returned bomb keeps its column in play";
}

// ---- paying the columns ----

TEST_F(Table, AnEmptiedColumnIsPaidInEveryLaterResultWhichIsRecomputedEachStep) {
    // Columns 1 and 3 hold one piece each, the others are full.
    Rows rows = fullBoard();
    // Clears rows 0 to 7 of both columns and keeps row 8, so that one landing is enough to empty
    // either column.
    for (int32_t row = 0; row < E::ROWS - 1; ++row) rows[size_t(row)][1] = rows[size_t(row)][3] = '.';
    startRound(10, rows, {{8, 3, 1}, {8, 1, 4}, {0, 5, 9}});

    land({1, kOff1, kOff2});
    runSteps();
    EXPECT_EQ(host.winnings[Global::GEME_COLORBLAST], 4);
    EXPECT_TRUE(IsShown(table->OddBottomObjects[3]));
    EXPECT_FALSE(IsShown(table->OddObjects[3]));
    EXPECT_EQ(shownText(table->OddBottomObjects[3]), "4");

    land(4);
    runSteps();
    // Column 3 pays 4 and column 1 pays 6 at stake 10. Adding each step's result to the last would
    // give 4 + 10 = 14 here instead of 10.
    EXPECT_EQ(host.winnings[Global::GEME_COLORBLAST], 10);

    // 9 sits on the top piece of column 5, which leaves eight pieces below it and the column
    // unpaid.
    land(9);  // a step that empties no column
    runSteps();
    EXPECT_EQ(host.winnings[Global::GEME_COLORBLAST], 10);
    EXPECT_FALSE(IsShown(table->OddBottomObjects[5]));
}

// A board with a bomb at the bottom left, and which of its two markers should show. The
// clear-the-board marker takes the place of the column marker: when the blast would take
// everything, reach is expected false although column 0 would open too.
struct ReachCase {
    Rows rows;
    bool reach, all;
};

class ReachMarkers : public ColorBlastFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachMarkers, ABombThatWouldOpenAColumnOrClearTheBoardIsMarked) {
    startRound(0, GetParam().rows, {{8, 0, 2}});
    // Three numbers on no piece make the table play a wave, and so work out the markers, while the
    // bomb itself stays unexploded.
    land({kOff1, kOff2, kOff3});
    runSteps();
    EXPECT_EQ(IsShown(part(8, 0, "Lichi")), GetParam().reach);
    EXPECT_EQ(IsShown(part(8, 0, "All")), GetParam().all);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReachMarkers,
    ::testing::Values(
        // The blast takes column 0; column 3 stays.
        ReachCase{{"...B...", ".......", ".......", ".......", ".......", ".......", ".......", "G......", "n......"},
                  true,
                  false},
        // The blast takes everything.
        ReachCase{{".......", ".......", ".......", ".......", ".......", ".......", ".......", "G......", "n......"},
                  false,
                  true},
        // A piece the blast cannot reach keeps column 0.
        ReachCase{{"B..B...", ".......", ".......", ".......", ".......", ".......", ".......", "G......", "n......"},
                  false,
                  false}));

// ---- the end of the round ----

TEST_F(Table, AnEighthNumberOffTheBoardStillAwardsTheEggsAndFinishesThreeSecondsLater) {
    // Column 6 holds one piece; column 0 is full and is never emptied.
    Rows rows = fullBoard();
    for (int32_t row = 0; row < E::ROWS - 1; ++row) rows[size_t(row)][6] = '.';
    startRound(100, rows, {{8, 6, 1}});
    // Placed after the round has started, because the start deals eggs of its own that would
    // overwrite these. Slot 0 goes with column 0 and slot 1 with column 6.
    putEgg(0, Global::EGG_GOLDEN);
    putEgg(1, Global::EGG_SILVER);

    // Seven landings: the 1 empties column 6 in the first wave, so the silver egg is already
    // earned, yet it must not be handed out before the eighth has been played.
    land({1, kOff1, kOff2, kOff3, kOff4, kOff5, kOff6});
    runSteps();
    EXPECT_FALSE(table->isCheckedEgg);
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE) << "eggs wait for the last step";

    land(kOff7);
    double checked = -1, finished = -1;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (checked < 0 && table->isCheckedEgg) checked = world.Now();
            if (finished < 0 && table->isFinished) finished = world.Now();
            return finished >= 0;
        },
        10, 60));
    EXPECT_NEAR(finished - checked, 3.0, 0.02);

    // Only slot 1 is won, so its egg is the first of the round.
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_SILVER, Global::EGG_NONE}));
    EXPECT_EQ(host.eggAt(0), Global::EGG_SILVER);
    EXPECT_FALSE(IsShown(table->EggsSet[1])) << "the won egg leaves the board";
    EXPECT_TRUE(IsShown(table->EggsSet[0]));
}

TEST_F(Table, WithoutAStakeNoEggIsAwarded) {
    // With every column empty from the start, both egg columns count as open, so the missing stake
    // is the only thing that can hold the eggs back.
    Rows rows(size_t(E::ROWS), ".......");
    startRound(0, rows, {});
    putEgg(0, Global::EGG_GOLDEN);
    putEgg(1, Global::EGG_SILVER);
    land({kOff1, kOff2, kOff3, kOff4, kOff5, kOff6, kOff7, 1});
    ASSERT_TRUE(world.RunUntil([&] { return table->isFinished; }, 20, 60));
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_NONE, Global::EGG_NONE}));
    EXPECT_EQ(host.eggAt(0), Global::EGG_NONE);
    EXPECT_EQ(host.winnings[Global::GEME_COLORBLAST], 0);
}

TEST_F(Table, ANinthLandingIsRefusedAndABadNumberStillCountsAsALanding) {
    startRound(10, fullBoard(), {{0, 0, 1}});
    // Eight landings including the invalid 0, which fills the buffer. If the 0 took no place, the
    // round would be one landing short and could not end.
    land({0, kOff1, kOff2, kOff3, kOff4, kOff5, kOff6, kOff7});
    EXPECT_TRUE(services.log.Contains("not a panel number"));
    // A copy to compare with after the refused landing, which must neither overwrite an entry nor
    // move the index past the last slot.
    const auto buffer = table->ballBuffer;
    land(1);
    EXPECT_TRUE(services.log.Contains("ignored"));
    EXPECT_EQ(table->ballBufferIndex, ColorBlastUIManager::BALL_COUNT - 1);
    EXPECT_EQ(table->ballBuffer, buffer);
    ASSERT_TRUE(world.RunUntil([&] { return table->isFinished; }, 20, 60)) << "the round still ends";
    EXPECT_TRUE(E::getNumberPos(1).Found()) << "the refused number was never played";
}

TEST_F(Table, AResetInTheMiddleOfAStepLeavesNoCopiesAndNoStepRunning) {
    startRound(0, {".......", ".......", ".......", "...B...", "..BnB..", "...B...", ".......", ".......", "......."},
               {{4, 3, 5}, {3, 3, 6}, {4, 2, 7}});
    land({5, kOff1, kOff2});
    ASSERT_TRUE(world.RunUntil([&] { return liveCopies(table->EffectSet, "bomb_effect") > 0; }, 5, 60));
    // Just over the 1 s that blast copies live, so the reset meets the step in its next phase.
    world.RunFor(1.05);  // the numbered neighbours are on their way up
    table->init();
    world.RunFor(kFrame);
    EXPECT_FALSE(table->IsRunning("processPanelAction"));
    for (int32_t number : E::BombMap.Cells()) EXPECT_EQ(number, 0) << "no bomb waits into the next round";
    // These containers also hold the hidden templates the copies are made from, so the check is
    // that no child is active, not that there are none.
    for (SceneObject* container : {table->EffectSet, table->FallingCellSet, table->BombTemplate->parent()})
        for (const auto& child : container->children())
            EXPECT_FALSE(child->activeSelf()) << child->name << " left under " << container->name;
    // Three landings would start a wave in a running round. After init() without StartGame() they
    // must leave the played count at 0.
    land({1, 2, 3});
    world.RunFor(3);
    EXPECT_EQ(table->processBufferIndex, 0) << "a reset table plays nothing before its round starts";
}

}  // namespace
}  // namespace eggspin::colorblast_test
