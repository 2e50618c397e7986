/*
 * Plays BingoLand rounds in simulated time and checks that the scene, the prizes and the eggs stay
 * in step with the card. The tests share the fixture's table: init() deals the card, startRound()
 * opens the corner blocks for turning, numbers then land and may form lines, and the host collects
 * winnings and eggs. A number given to score() takes effect at once, while land() plays it as the
 * round's next ball, so with a stake the third one waits through the think time. Timed changes
 * need the world to run on before they can be checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bingoland/BingoLandFixture.h"

namespace eggspin::bingoland_test {
namespace {

using Table = BingoLandFixture;

// ---- reset and round start ----

TEST_F(Table, ResetDealsTheCardOntoTheCellsAndClearsTheRound) {
    // The table starts out dirty: both record entries hold values and the egg of row 2 is hidden,
    // as after a win. On a fresh table the checks below could pass even if init() cleared nothing.
    table->nGetEggs = {3, 4};
    putEgg(2, Global::EGG_GOLDEN);
    Hide(egg(2));
    table->init();

    std::set<int32_t> numbers;
    // k walks the card row by row, so k = 7 is row 1, column 2.
    for (int k = 0; k < 25; ++k) {
        EXPECT_EQ(cell(k)->localPosition, table->NumbersPosSet[size_t(k)]->localPosition);
        EXPECT_EQ(shownNumber(cell(k)), numberAt(k / 5, k % 5));
        numbers.insert(shownNumber(cell(k)));
    }
    // The set drops duplicates, so 25 entries mean that no number was dealt twice.
    EXPECT_EQ(numbers.size(), 25u);
    expectCardAgrees();
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_NONE, Global::EGG_NONE}));
    for (int row = 0; row < 5; ++row) {
        // Holder and egg are switched separately. Winning an egg hides the egg itself, so init()
        // has to show it again while its holder goes off; otherwise the next egg placed in that
        // row would stay out of sight.
        EXPECT_FALSE(IsShown(holder(row)));
        EXPECT_TRUE(IsShown(egg(row))) << "the egg is ready to show again";
    }
    for (SceneObject* o : {table->ThinkObj, table->RotatePart, table->LockObj, table->BingoObj, table->BingoWinNotice})
        EXPECT_FALSE(IsShown(o)) << o->name;
    // The sets are the 2 by 2 corner blocks in the order top left, top right, bottom left, bottom
    // right. Block 4 starts at cell 18, which is row 3, column 3. Row 2 and column 2 belong to no
    // block.
    EXPECT_EQ(table->RotateSet1, (std::array<SceneObject*, 4>{cell(0), cell(1), cell(5), cell(6)}));
    EXPECT_EQ(table->RotateSet2, (std::array<SceneObject*, 4>{cell(3), cell(4), cell(8), cell(9)}));
    EXPECT_EQ(table->RotateSet3, (std::array<SceneObject*, 4>{cell(15), cell(16), cell(20), cell(21)}));
    EXPECT_EQ(table->RotateSet4, (std::array<SceneObject*, 4>{cell(18), cell(19), cell(23), cell(24)}));
}

TEST_F(Table, RoundStartPlacesOneOrTwoEggsOfTheStakesKindAndShowsTheTurnHint) {
    setStake(3100);  // every draw of this stake is the top egg
    startRound();
    int placed = 0;
    for (int row = 0; row < 5; ++row) {
        if (!IsShown(holder(row))) continue;
        ++placed;
        EXPECT_EQ(egg(row)->GetComponent<Sprite>()->spriteName, "egg_Lv10");
        EXPECT_EQ(egg(row)->localScale, (Vec3{0.8f, 0.8f, 0.8f}));
    }
    EXPECT_TRUE(placed == 1 || placed == 2) << placed;

    SceneObject* hand = table->RotatePart->Find("Hand");
    EXPECT_TRUE(IsShown(table->RotatePart));
    EXPECT_TRUE(IsShown(hand));
    // The hint is checked at 0.6 s, just past the fade of the buttons, and at 3.1 s, when the hand
    // has gone. RotatePart has to outlast both.
    world.RunFor(0.6);
    EXPECT_NEAR(turnButton(1)->alpha, 0.0f, 1e-4f) << "the buttons fade out over 0.5 s";
    world.RunFor(2.5);
    EXPECT_FALSE(IsShown(hand));
    EXPECT_TRUE(IsShown(table->RotatePart)) << "the blocks stay tappable";
}

TEST_F(Table, RoundStartPlacesEggsAlsoWithoutAStakeAndOverManyRoundsOftenTwo) {
    // With a chance of 0.71, 60 rounds give 42.6 rounds with two eggs on average and a standard
    // deviation of about 3.5, so both bounds lie some four deviations or more away.
    int twoEggRounds = 0;
    for (int round = 0; round < 60; ++round) {
        table->init();
        startRound();
        int placed = 0;
        for (int row = 0; row < 5; ++row) placed += IsShown(holder(row)) ? 1 : 0;
        ASSERT_TRUE(placed == 1 || placed == 2) << placed;
        twoEggRounds += placed == 2 ? 1 : 0;
        // Lets the turn hint run out, so that its timed steps do not reach into the next round.
        world.RunFor(3.1);
    }
    // 71 of 100 draws give a second egg; 60 rounds land far from either end.
    EXPECT_GT(twoEggRounds, 25);
    EXPECT_LT(twoEggRounds, 58);
}

// ---- prizes ----

TEST_F(Table, PrizeLabelsFollowTheStakeOnlyBetweenRounds) {
    struct Case {
        int32_t stake, three, four, five;
    };
    // The prizes are half, one and a half and five times the stake: 30 gives 15, 45 and 150. One
    // step is enough for the labels to follow.
    for (const Case c : {Case{0, 0, 0, 0}, Case{10, 5, 15, 50}, Case{30, 15, 45, 150}, Case{1000, 500, 1500, 5000}}) {
        setStake(c.stake);
        world.Step(1.0 / 60);
        EXPECT_EQ(table->ThreeBingoLb->text, std::to_string(c.three)) << c.stake;
        EXPECT_EQ(table->FourBingoLb->text, std::to_string(c.four)) << c.stake;
        EXPECT_EQ(table->FiveBingoLb->text, std::to_string(c.five)) << c.stake;
    }
    // A stake of 20 would show 10 for a line of three. The 500 is left from the stake of 1000, the
    // last case above.
    host.roundRunning = true;
    setStake(20);
    world.Step(1.0 / 60);
    EXPECT_EQ(table->ThreeBingoLb->text, "500") << "the round's prizes stay on show";
}

// One card position, built up number by number, and what the last number adds to it. Cells are
// pairs of row and column.
struct LineCase {
    const char* name;
    std::vector<std::pair<int, int>> before;  // scored first, in this order
    std::pair<int, int> last;
    // The increase in winnings, which differs from the notice when a line grows: from 3 to 4 pays
    // 150 - 50 = 100 while the notice shows the whole 150, and from 4 to 5 pays 500 - 150 = 350
    // under a notice of 500.
    int32_t paidByLast;
    std::string noticeOfLast;  // empty: no notice
};

// Two lines completed by one number add up, 50 + 50 = 100, in a single notice. The cells (1, 0),
// (2, 1) and (3, 2) are in a straight line too, but off the two long diagonals, so they count for
// nothing.
TEST_F(Table, LinesThroughTheLandedNumberPay) {
    // Stake 100: a line of 3 pays 50, of 4 pays 150, of 5 pays 500.
    const std::vector<LineCase> cases = {
        {"row of 3", {{2, 0}, {2, 1}}, {2, 2}, 50, "50"},
        {"row and column of 3 meet", {{2, 0}, {2, 1}, {0, 2}, {1, 2}}, {2, 2}, 100, "100"},
        {"row grows from 3 to 4", {{2, 0}, {2, 1}, {2, 2}}, {2, 3}, 100, "150"},
        {"row grows from 4 to 5", {{2, 0}, {2, 1}, {2, 2}, {2, 3}}, {2, 4}, 350, "500"},
        {"row of 5 from two pairs", {{2, 0}, {2, 1}, {2, 3}, {2, 4}}, {2, 2}, 500, "500"},
        {"long diagonal of 3", {{0, 4}, {1, 3}}, {2, 2}, 50, "50"},
        {"short diagonal pays nothing", {{1, 0}, {2, 1}}, {3, 2}, 0, ""},
        {"pair pays nothing", {{4, 4}}, {4, 3}, 0, ""},
    };
    setStake(100);
    for (const LineCase& c : cases) {
        table->init();
        world.RunFor(2.1);  // earlier notices are over
        for (auto [row, col] : c.before) score(numberAt(row, col));
        // The numbers before the last may raise a notice of their own, such as the row of 3 that
        // then grows. Without this wait it could be taken for the notice of the last number.
        world.RunFor(2.1);
        // Taking the difference keeps the prizes of earlier cases and of the numbers in c.before
        // out of the check.
        const int32_t before = host.winnings[Global::GEME_BINGOLAND];
        score(numberAt(c.last.first, c.last.second));
        EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND] - before, c.paidByLast) << c.name;
        EXPECT_EQ(IsShown(table->BingoObj), !c.noticeOfLast.empty()) << c.name;
        // BingoObj comes first and gives way to BingoWinNotice, which carries the amount. The
        // checks at 1.05 s and 2.05 s fall just past the end of each.
        world.RunFor(1.05);
        EXPECT_FALSE(IsShown(table->BingoObj)) << c.name;
        EXPECT_EQ(IsShown(table->BingoWinNotice), !c.noticeOfLast.empty()) << c.name;
        if (!c.noticeOfLast.empty()) {
            EXPECT_EQ(noticeText(), c.noticeOfLast) << c.name;
        }
        world.RunFor(1.0);
        EXPECT_FALSE(IsShown(table->BingoWinNotice)) << c.name;
    }
}

TEST_F(Table, AGrowingLineEarnsTheFullPrizeOfFiveInAll) {
    setStake(100);
    // Columns 0 and 1 pay nothing; the next three pay 50, 100 and 350, together 500.
    for (int col = 0; col < 5; ++col) score(numberAt(4, col));
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 500);
}

TEST_F(Table, ANumberLandingAgainPaysItsLinesAgain) {
    setStake(100);
    for (int col = 0; col < 3; ++col) score(numberAt(1, col));
    ASSERT_EQ(host.winnings[Global::GEME_BINGOLAND], 50);
    // (1, 1) is marked already and the row does not grow, yet the full 50 is paid once more, not a
    // difference of 0.
    score(numberAt(1, 1));
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 100);
}

TEST_F(Table, WithoutAStakeNumbersAreMarkedButNothingIsPaidOrShown) {
    putEgg(3, Global::EGG_GOLDEN);
    startRound();
    // These go through land(), not score(), because the third of them would open the think time if
    // there were a stake.
    for (int col = 0; col < 5; ++col) land(numberAt(3, col));
    EXPECT_EQ(E::getNumberStatus(numberAt(3, 2)), E::STATUS_BINGO);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 0);
    EXPECT_FALSE(IsShown(table->BingoObj));
    EXPECT_FALSE(IsShown(table->ThinkObj)) << "no think time on the third ball without a stake";
    EXPECT_FALSE(IsShown(table->LockObj));
    EXPECT_TRUE(IsShown(egg(3))) << "no egg is won without a stake";
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    expectCardAgrees();
}

// ---- eggs ----

TEST_F(Table, ARowLineWinsTheEggOfItsRowOnceAndInTheOrderWon) {
    setStake(50);
    putEgg(1, Global::EGG_SILVER);
    putEgg(3, Global::EGG_GOLDEN);

    // A column line through rows 1..3 wins no egg.
    for (int row = 1; row <= 3; ++row) score(numberAt(row, 4));
    // Rows 1 to 3 of column 4 now form a line that crosses both egg rows, but an egg needs a line
    // along its own row.
    EXPECT_TRUE(IsShown(egg(1)));
    EXPECT_TRUE(IsShown(egg(3)));

    // Row 3 then holds columns 0, 1 and 4: three marks with a gap between them. Only (3, 2) makes
    // three neighbours.
    for (int col = 0; col < 2; ++col) score(numberAt(3, col));
    EXPECT_TRUE(IsShown(egg(3))) << "a pair is no line";
    score(numberAt(3, 2));
    EXPECT_FALSE(IsShown(egg(3)));
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_GOLDEN, Global::EGG_NONE}));
    EXPECT_EQ(host.eggAt(0), Global::EGG_GOLDEN);

    score(numberAt(3, 2));  // again: the egg is gone already
    // (3, 3) closes the gap to the earlier (3, 4), so the row jumps from three to five, still
    // without a second egg.
    score(numberAt(3, 3));  // the line grows
    EXPECT_EQ(host.eggAt(1), Global::EGG_NONE);

    // Row 1 lies above row 3 but is won later, so its silver egg goes second: the record follows
    // the order of winning, not the order of rows.
    for (int col = 0; col < 3; ++col) score(numberAt(1, col));
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_GOLDEN, Global::EGG_SILVER}));
    EXPECT_EQ(host.eggAt(1), Global::EGG_SILVER);
    EXPECT_FALSE(IsShown(egg(1)));
}

TEST_F(Table, ARowWithoutAnEggWinsNone) {
    setStake(50);
    // The egg sits in row 0 and the line is made in row 4, so an award that did not compare rows
    // would show up here.
    putEgg(0, Global::EGG_BROWN);
    for (int col = 0; col < 3; ++col) score(numberAt(4, col));
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    EXPECT_TRUE(IsShown(egg(0)));
}

// ---- the card's look ----

TEST_F(Table, CellsShowTheirStatusInColour) {
    score(numberAt(0, 0));
    score(numberAt(0, 1));  // (0, 2) becomes a candidate
    // Cell and label are looked up by number once and kept. No block turns in this test, so they
    // still belong to that number when its status changes below.
    SceneObject* candidate = cellShowing(numberAt(0, 2));
    SceneObject* sel = candidate->Find("IndicateBG/sel");
    EXPECT_TRUE(IsShown(candidate->Find("IndicateBG")));
    EXPECT_TRUE(GetTween(*sel, TweenKind::Position)->IsPlaying());
    EXPECT_TRUE(GetTween(*sel, TweenKind::Scale)->IsPlaying());
    const Label* candidateNumber = candidate->Find("Number")->GetComponent<Label>();
    EXPECT_EQ(candidateNumber->color, Color::Blue());
    EXPECT_EQ(candidateNumber->outlineColor, Color::White());
    EXPECT_TRUE(candidateNumber->outline);

    // This label has to be read before (0, 2) lands, because that number turns (0, 1) from a plain
    // mark into part of a line.
    const Label* marked = cellShowing(numberAt(0, 1))->Find("Number")->GetComponent<Label>();
    EXPECT_EQ(marked->color, Color::Rgba8(242, 134, 6, 255));
    EXPECT_EQ(marked->outlineColor, Color::Rgba8(154, 91, 3, 255));

    score(numberAt(0, 2));
    EXPECT_TRUE(IsShown(candidate->Find("SelBingoBG")));
    EXPECT_EQ(candidateNumber->color, Color::White());
    EXPECT_EQ(candidateNumber->outlineColor, Color::Rgba8(137, 38, 4, 255));

    const Label* untouched = cellShowing(numberAt(4, 4))->Find("Number")->GetComponent<Label>();
    EXPECT_EQ(untouched->color, Color::White());
    EXPECT_EQ(untouched->outlineColor, Color::Rgba8(0, 0, 255, 255));
    expectCardAgrees();
}

// ---- turning corner blocks ----

TEST_F(Table, TurnsMoveTheCellsWithTheEngineAndFourTurnsRestoreTheCard) {
    startRound();
    // The marks lie in blocks 1 and 4, so the turns cover blocks with marks and blocks without.
    score(numberAt(0, 0));
    score(numberAt(1, 0));
    score(numberAt(3, 4));
    const Grid<int32_t> dealt = E::NumberMap;
    const int32_t topLeft = numberAt(0, 0);
    for (int part = 1; part <= 4; ++part) {
        tap(turnButton(part));
        world.RunFor(0.15);
        expectCardAgrees();
    }
    // The blocks share no cell, so turning 2 to 4 leaves block 1 as its own turn left it. (0, 1)
    // was unmarked before, so its mark can only have come along from (0, 0).
    EXPECT_EQ(numberAt(0, 1), topLeft) << "clockwise: top-left goes right";
    EXPECT_EQ(E::BallInMap(0, 1), 1) << "the mark moves with its number";
    // Each block has made one quarter turn; three more complete the circle and must give back the
    // dealt card.
    for (int part = 1; part <= 4; ++part)
        for (int again = 0; again < 3; ++again) {
            tap(turnButton(part));
            world.RunFor(0.15);
        }
    EXPECT_EQ(E::NumberMap, dealt);
    expectCardAgrees();
}

TEST_F(Table, QuickTapsStillLandEveryCellOnItsPlace) {
    startRound();
    // The second tap catches the cells of block 2 between two places. Cells that took their target
    // from where they happen to be would come to rest beside their places.
    tap(turnButton(2));
    tap(turnButton(2));  // within the 0.1 s of the first turn
    tap(turnButton(3));
    world.RunFor(0.2);
    expectCardAgrees();
}

TEST_F(Table, ATurnButtonOfAnotherNameTurnsNothing) {
    const Grid<int32_t> dealt = E::NumberMap;
    // The handler is called directly with an object that stands for none of the four blocks, and
    // then with null. Both have to leave the card as dealt.
    SceneObject* stray = world.CreateObject("5");
    table->onClickRotateNumber(stray);
    table->onClickRotateNumber(nullptr);
    EXPECT_EQ(E::NumberMap, dealt);
    expectCardAgrees();
}

TEST_F(Table, ATurnThatBreaksAPaidLineTakesNothingBack) {
    setStake(100);
    startRound();
    for (int col = 0; col < 3; ++col) score(numberAt(0, col));
    ASSERT_EQ(host.winnings[Global::GEME_BINGOLAND], 50);
    // The turn takes (0, 0) to (0, 1), (0, 1) to (1, 1) and the unmarked (1, 0) to (0, 0). Row 0
    // keeps marks at columns 1 and 2 only, so (0, 2), which lies in no block and stays put, loses
    // its line.
    tap(turnButton(1));
    world.RunFor(0.15);
    EXPECT_NE(E::getNumberStatus(numberAt(0, 2)), E::STATUS_BINGO);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 50);
    expectCardAgrees();
}

// ---- think time ----

TEST_F(Table, TheThirdBallIsScoredFifteenSecondsLaterOnTheTurnedCard) {
    setStake(100);
    putEgg(0, Global::EGG_Lv3);
    // Fast mode is on beforehand, so the think time has to slow the world down and hand the speed
    // back at its end.
    speed->isFast = true;
    world.SetTimeScale(FastButton::kFastScale);
    startRound();

    land(numberAt(0, 2));
    land(numberAt(0, 3));
    const int32_t third = numberAt(0, 0);  // (0, 0), (0, 2), (0, 3): no line yet
    land(third);
    // Moments count from the third ball. Each call of at() runs only the time still left, so the
    // steps in between add no drift.
    const double t0 = world.Now();
    // Runs to a moment of the think time (game time equals real time while it holds normal speed).
    auto at = [&](double seconds) { world.RunFor(t0 + seconds - world.Now()); };
    auto digitShown = [&](int i) { return IsShown(table->ThinkObj->Find("TimeBg/" + std::to_string(i))); };

    EXPECT_EQ(E::getNumberStatus(third), E::STATUS_BALLIN) << "marked at once";
    EXPECT_EQ(world.TimeScale(), 1.0f) << "the think time holds normal speed";
    EXPECT_TRUE(IsShown(table->LockObj));
    EXPECT_TRUE(IsShown(table->ThinkObj)) << "the countdown from the first second";
    EXPECT_TRUE(digitShown(15));
    EXPECT_EQ(host.count("bringToFront " + std::to_string(Global::GEME_BINGOLAND)), 1) << "BingoLand comes to the front";
    // LockObj goes at 1.5 s. Checking 0.05 s to either side keeps the test clear of the exact
    // frame.
    at(1.45);
    EXPECT_TRUE(IsShown(table->LockObj));
    at(1.55);
    EXPECT_FALSE(IsShown(table->LockObj));

    // The player turns block 1: (0, 0) moves to (0, 1) and completes the row.
    tap(turnButton(1));
    world.RunFor(0.2);
    // The marks at columns 1, 2 and 3 now touch. The status changes with the turn, while the prize
    // waits for the third ball to be scored at the end.
    EXPECT_EQ(E::getNumberStatus(third), E::STATUS_BINGO);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 0) << "a turn alone pays nothing";

    // The countdown shows every second of the fifteen, one figure at a time.
    for (int i = 13; i >= 1; --i) {
        at(15.05 - i);
        EXPECT_TRUE(IsShown(table->ThinkObj));
        for (int j = 1; j <= 15; ++j) EXPECT_EQ(digitShown(j), j == i) << "second " << 15 - i << ", figure " << j;
        EXPECT_EQ(table->ThinkObj->Find("TimeBg/" + std::to_string(i) + "/Value")->GetComponent<Label>()->text,
                  std::to_string(i));
    }
    // The two checks enclose the end at 15 s: nothing is paid just before it, and everything has
    // happened just after.
    at(14.95);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 0);
    EXPECT_TRUE(IsShown(table->RotatePart));
    at(15.05);
    EXPECT_FALSE(IsShown(table->ThinkObj));
    EXPECT_FALSE(IsShown(table->RotatePart));
    EXPECT_EQ(world.TimeScale(), FastButton::kFastScale) << "fast mode comes back";
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 50) << "the row the turn made pays through the third ball";
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_Lv3);
    EXPECT_TRUE(IsShown(table->BingoObj));

    // A later ball that extends the row pays only the extension.
    land(numberAt(0, 4));
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 50 + 150 - 50);
    expectCardAgrees();
}

TEST_F(Table, ThinkTimeCanBeStartedDirectly) {
    setStake(100);
    score(numberAt(4, 0));
    score(numberAt(4, 1));
    // With this count the next number is not taken for the third ball, so setHoledNumber() pays
    // its 50 immediately.
    host.landed = 6;
    table->setHoledNumber(numberAt(4, 2));
    ASSERT_EQ(host.winnings[Global::GEME_BINGOLAND], 50) << "only the third ball waits";
    // The same number is scored a second time when the think time ends, which pays its line again:
    // 50 + 50 = 100.
    table->startThink(numberAt(4, 2));
    world.RunFor(14.9);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 50);
    world.RunFor(0.2);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 100);
}

TEST_F(Table, AResetDuringTheThinkTimeReleasesTheSpeedControl) {
    setStake(100);
    speed->isFast = true;
    world.SetTimeScale(FastButton::kFastScale);
    // Two balls count as landed, so the next one is the third and starts the think time, which
    // holds the speed control through isPause.
    host.landed = 2;
    land(numberAt(2, 2));
    ASSERT_TRUE(speed->isPause);
    // The controller resets the table by switching it off and on again.
    table->gameObject().SetActive(false);
    table->gameObject().SetActive(true);
    table->init();
    EXPECT_FALSE(speed->isPause);
    EXPECT_EQ(world.TimeScale(), FastButton::kFastScale);
    // Longer than the fifteen seconds, so a scoring step left over from the old think time would
    // have come due by now.
    world.RunFor(16);
    EXPECT_EQ(host.winnings[Global::GEME_BINGOLAND], 0) << "the cut-short think time scores nothing";
}

}  // namespace
}  // namespace eggspin::bingoland_test
