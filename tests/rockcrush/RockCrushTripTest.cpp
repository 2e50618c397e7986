/*
 * Drives the RockCrush table through whole trips and checks the route, timing, digging, payouts
 * and reset. A test lays a known field with startRound, queues landed numbers, and steps the world
 * while the table takes the numbers in turn: blink the target, drive cell by cell, settle on
 * arrival, let the field fall. Expected times are sums of 0.8 s for the blink, 0.2 s a cell and 2
 * s after coins or blasts. The field is reached through RockCrushEngine itself, not through the
 * table, so a test has to lay its own before relying on a cell.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ParticleSystem.h"
#include "rockcrush/RockCrushFixture.h"

namespace eggspin::rockcrush_test {
namespace {

class Trips : public RockCrushFixture {
protected:
    // Ten items on two trips. Trip 1 (rock 1) collects nine: four coins, the egg, the present, both
    // bombs and the column rocket; trip 2 (rock 2) runs along row 5 into the row rocket, the tenth.
    static Grid<int32_t> tenItemField() {
        // Codes 28 to 31 are the coins, 26 the egg, 27 the present, 32 and 33 the bombs, 34 the
        // column rocket and 35 the row rocket. The first trip runs left along row 0 and down
        // column 0, so these cells must stay on that path for it to collect nine.
        return fieldOf({{0, 4, 28},
                        {0, 3, 29},
                        {0, 2, 30},
                        {0, 1, 31},
                        {0, 0, 26},
                        {1, 0, 27},
                        {2, 0, 32},
                        {3, 0, 33},
                        {4, 0, 34},
                        {5, 0, 1},
                        {5, 3, 35},
                        {5, 4, 2}});
    }
};

using Cells = std::vector<std::pair<int32_t, int32_t>>;
using Headings = std::vector<Heading>;
constexpr Heading L = Heading::Left, R = Heading::Right, U = Heading::Up, D = Heading::Down;
// The same step the fixture's follow loop uses, so a tolerance of 3 * kFrame allows 50 ms of frame
// rounding.
constexpr double kFrame = 1.0 / 60;

TEST_F(Trips, FirstTripGoesColumnsFirstLaterTripsAlongTheLastLegAndDugOutTargetsAreSkipped) {
    // Rock 4 lies on the first trip's path; 1, 2 and 3 are the targets.
    startRound(100, fieldOf({{3, 1, 1}, {1, 3, 2}, {4, 0, 3}, {0, 3, 4}}));
    // On a full field both paths pass 7 rocks, so on its own the count would go rows first.
    EXPECT_TRUE(table->checkMoveDirection(3, 1));
    const double landed = world.Now();
    // Rock 4 is queued second although the first trip digs it out on the way, so its number comes
    // up with no target left.
    const TripLog log = play({1, 4, 2, 3}, 4);

    const Cells first = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}};
    // From (3, 1) facing down: rows first although columns first passes more rocks.
    const Cells second = {{2, 1}, {1, 1}, {1, 2}, {1, 3}};
    // From (1, 3) facing right: columns first although rows first passes more rocks.
    const Cells third = {{1, 2}, {1, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    // The skipped rock 4 adds no cells, so the log is simply the three real trips joined end to
    // end.
    Cells expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), third.begin(), third.end());
    EXPECT_EQ(log.cells, expected);
    EXPECT_EQ(log.headings, (Headings{D, U, R, L, D})) << "the turns, starting from left";

    // Blink 0.8 s, then 0.2 s a cell; the dug-out rock 4 costs no time at all.
    ASSERT_EQ(log.doneAt.size(), 4u);
    // Seven cells make 0.8 + 1.4 = 2.2 s; the trips of four and six cells below take 1.6 s and 2.0
    // s.
    EXPECT_NEAR(log.doneAt[0] - landed, 0.8 + 7 * 0.2, 3 * kFrame);
    EXPECT_LE(log.doneAt[1] - log.doneAt[0], 3 * kFrame);
    EXPECT_NEAR(log.doneAt[2] - log.doneAt[1], 0.8 + 4 * 0.2, 3 * kFrame);
    EXPECT_NEAR(log.doneAt[3] - log.doneAt[2], 0.8 + 6 * 0.2, 3 * kFrame);

    EXPECT_EQ(table->Buldozel->localEulerAngles, (Vec3{0, 0, 90})) << "facing down";
    world.RunFor(0.3);
    // The cell's position is relative to its parent, so the parent's offset is added before
    // comparing it with the bulldozer's.
    const Vec3 onCell = cell(4, 0)->localPosition + cell(4, 0)->parent()->localPosition;
    EXPECT_NEAR(table->Buldozel->localPosition.x, onCell.x, 0.01f);
    EXPECT_NEAR(table->Buldozel->localPosition.y, onCell.y, 0.01f);
}

TEST_F(Trips, HeadingsShowAsRotations) {
    // The picture faces left when unrotated; right is a half turn about y, which mirrors it
    // instead of standing it on its head.
    EXPECT_EQ(Table::HeadingRotation(L), (Vec3{0, 0, 0}));
    EXPECT_EQ(Table::HeadingRotation(R), (Vec3{0, -180, 0}));
    EXPECT_EQ(Table::HeadingRotation(U), (Vec3{0, 0, -90}));
    EXPECT_EQ(Table::HeadingRotation(D), (Vec3{0, 0, 90}));
    // Down column 1, then along row 3 to the right.
    startRound(10, fieldOf({{3, 1, 1}, {3, 4, 2}}));
    const TripLog log = play({1, 2}, 2);
    EXPECT_EQ(log.headings.back(), R);
    EXPECT_EQ(table->Buldozel->localEulerAngles, (Vec3{0, -180, 0}));
}

TEST_F(Trips, TheTargetBlinksBeforeTheBulldozerSetsOff) {
    startRound(10, fieldOf({{0, 2, 1}}));
    table->setHoledNumber(1);
    // 0.35 s falls inside the 0.8 s blink. The later runs bring the clock to 0.75 s, just before
    // the start, and to 0.9 s, halfway through the first 0.2 s hop.
    world.RunFor(0.35);
    EXPECT_NEAR(cell(0, 2)->alpha, 0.5f, 1e-4f);
    const Vec3 start = table->Buldozel->localPosition;
    world.RunFor(0.4);
    EXPECT_EQ(table->Buldozel->localPosition, start) << "still waiting on the start cell";
    world.RunFor(0.15);
    EXPECT_NEAR(cell(0, 2)->alpha, 1.0f, 1e-4f);
    EXPECT_FALSE(GetTween(*cell(0, 2), TweenKind::Alpha)->IsPlaying());
    EXPECT_LT(table->Buldozel->localPosition.x, start.x) << "the first hop is under way";
}

TEST_F(Trips, AfterATripTheFieldFallsOntoTheBulldozerAndTheBottomAndIsRedrawn) {
    // The first trip also clears row 0 in columns 0 to 4, so once 11 and 12 drop there is no rock
    // above to refill (1, 1) and (1, 2).
    startRound(10, fieldOf({{2, 0, 1}, {2, 3, 2}, {1, 1, 11}, {1, 2, 12}, {1, 3, 13}}));
    play({1, 2}, 2);
    // The second trip dug (2, 1) .. (2, 3) under 11, 12 and 13 and ended on (2, 3).
    EXPECT_EQ(E::NumberMap(2, 1), 11);
    EXPECT_EQ(E::NumberMap(2, 2), 12);
    EXPECT_EQ(E::NumberMap(1, 1), 0);
    EXPECT_EQ(E::NumberMap(1, 2), 0);
    EXPECT_EQ(E::NumberMap(1, 3), 13) << "the bulldozer holds it up";
    EXPECT_EQ(E::NumberMap(2, 3), 0);
    expectFieldDrawn();
}

// ---- coins ----

TEST_F(Trips, CoinLabelsShowEachCoinsPrizeForTheStake) {
    struct Case {
        int32_t stake;
        std::vector<std::string> labels;  // codes 28, 29, 30, 31
    };
    // The prizes are 10, 10, 20 and 40 percent of the stake, rounded down: a stake of 15 gives
    // 1.5, shown as 1, then 3 and 6. Without a stake the label is blank, not 0.
    const std::vector<Case> cases = {{0, {"", "", "", ""}},
                                     {15, {"1", "1", "3", "6"}},
                                     {25, {"2", "2", "5", "10"}},
                                     {100, {"10", "10", "20", "40"}}};
    for (const Case& c : cases) {
        startRound(c.stake, fieldOf({{3, 0, 28}, {3, 1, 29}, {3, 2, 30}, {3, 3, 31}}));
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(shown(3, k, "Coin"));
            EXPECT_EQ(coinLabel(3, k), c.labels[size_t(k)]) << "stake " << c.stake << ", code " << 28 + k;
        }
    }
}

TEST_F(Trips, CoinsDugOnATripArePaidOnArrivalWithTheirNotice) {
    startRound(100, fieldOf({{0, 4, 30}, {0, 3, 31}, {0, 2, 1}, {0, 0, 2}}));
    const double landed = world.Now();
    table->setHoledNumber(1);
    runUntilAt(0, 3);
    // Code 30 is worth 20 and code 31 is worth 40 at this stake; the sum is held here until the
    // trip ends.
    EXPECT_EQ(table->nBingoCoin, 60);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 0) << "paid on arrival";
    runUntilAt(0, 2);
    // The cell is entered before the arrival is settled, so the payout needs one more frame.
    world.Step(kFrame);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 60);
    EXPECT_TRUE(IsShown(table->BingoWinNotice));
    EXPECT_EQ(noticeText(), "60");
    world.RunFor(1.05);
    EXPECT_FALSE(IsShown(table->BingoWinNotice));

    // The next trip waits out the 2 s after the coins.
    const TripLog log = play({2}, 2);
    // The first trip counts as done only after its wait, so the log started here still records it:
    // 0.8 + 0.6 + 2.0 = 3.4 s after landing.
    EXPECT_NEAR(log.doneAt[0] - landed, 0.8 + 3 * 0.2 + 2.0, 3 * kFrame);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 60);
}

TEST_F(Trips, WithoutAStakeCoinsAreDugButPayNothing) {
    startRound(0, fieldOf({{0, 4, 30}, {0, 3, 31}, {0, 2, 1}}));
    const double landed = world.Now();
    const TripLog log = play({1}, 1);
    EXPECT_EQ(table->nBingoCoin, 0);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 0);
    EXPECT_FALSE(IsShown(table->BingoWinNotice));
    // With nothing paid there is no 2 s wait either, so the trip is done after 1.4 s.
    EXPECT_NEAR(log.doneAt[0] - landed, 0.8 + 3 * 0.2, 3 * kFrame);
    EXPECT_EQ(table->nGetItemCnt, 2) << "the coins are still collected";
    EXPECT_EQ(E::NumberMap(0, 4), 0);
    EXPECT_EQ(E::NumberMap(0, 3), 0);
}

// ---- bombs and rockets ----

TEST_F(Trips, BombsAndRocketsSetEachOtherOff) {
    // A bomb over a row rocket; the row holds the second bomb, which lies over the column rocket.
    startRound(10, fieldOf({{0, 3, 32}, {1, 3, 35}, {1, 0, 33}, {2, 0, 34}, {0, 1, 1}}));
    SceneObject* blast = part(0, 3, "Effect");
    const double landed = world.Now();
    table->setHoledNumber(1);
    // The whole chain has gone off by the time the bulldozer is on the first bomb's cell, so the
    // field is checked here, before anything falls.
    runUntilAt(0, 3);

    EXPECT_TRUE(table->isBomb);
    EXPECT_TRUE(table->isRocket);
    EXPECT_EQ(table->nGetItemCnt, 4) << "two bombs and two rockets";
    for (int32_t k = 0; k < 6; ++k) {
        EXPECT_EQ(E::NumberMap(1, k), 0) << "row 1, column " << k;
        EXPECT_EQ(E::NumberMap(k, 0), 0) << "column 0, row " << k;
    }
    EXPECT_EQ(E::NumberMap(0, 2), 0) << "beside the first bomb";
    EXPECT_EQ(E::NumberMap(0, 4), 0);
    EXPECT_EQ(E::NumberMap(0, 1), 1) << "the target is left for the bulldozer";
    // (2, 1) touches the second bomb's cell only at a corner, so this also pins that a bomb clears
    // no diagonal cells.
    EXPECT_EQ(E::NumberMap(2, 1), kFiller) << "beside no bomb and in no rocket's line";

    // The rockets fly from their anchors; the bombs' particles play, brought down to the field's size once.
    ASSERT_TRUE(IsShown(table->HRocket));
    ASSERT_TRUE(IsShown(table->VRocket));
    const Tween* rowFlight = GetTween(*table->HRocket, TweenKind::Position);
    // The anchors are indexed by line: HRocketPos[1] belongs to row 1 and VRocketPos[0] to column
    // 0.
    const Vec3 rowStart = table->HRocketPos[1]->localPosition + table->HRocketPos[1]->parent()->localPosition;
    EXPECT_EQ(rowFlight->from, rowStart);
    EXPECT_EQ(rowFlight->to, (rowStart + Vec3{-1080, 0, 0}));
    const Tween* columnFlight = GetTween(*table->VRocket, TweenKind::Position);
    const Vec3 columnStart = table->VRocketPos[0]->localPosition + table->VRocketPos[0]->parent()->localPosition;
    EXPECT_EQ(columnFlight->from, columnStart);
    EXPECT_EQ(columnFlight->to, (columnStart + Vec3{0, 1150, 0}));
    EXPECT_TRUE(blast->GetComponent<ParticleSystem>()->IsPlaying());
    // A start size of 12 comes down to about 0.8, while the dust's 0.9 is left as it is.
    EXPECT_NEAR(blast->GetComponent<ParticleSystem>()->startSize, 12 * 0.0667f, 1e-4f);
    EXPECT_NEAR(blast->Find("Dust")->GetComponent<ParticleSystem>()->startSize, 0.9f, 1e-6f) << "below 1: kept";

    // Cells in a rocket's line keep their look for a second, so the rocket passes over them first.
    EXPECT_TRUE(shown(1, 5, "BG"));
    EXPECT_FALSE(shown(0, 2, "BG")) << "a bomb's neighbours go at once";
    world.RunFor(1.05);
    EXPECT_FALSE(shown(1, 5, "BG"));
    EXPECT_FALSE(shown(4, 0, "Number"));
    EXPECT_FALSE(IsShown(table->HRocket)) << "put away after its flight";

    // The arrival waits 2 s after the blasts before the field falls.
    const TripLog log = follow(1);
    EXPECT_NEAR(log.doneAt[0] - landed, 0.8 + 4 * 0.2 + 2.0, 3 * kFrame);
    EXPECT_FALSE(table->isBomb);
    EXPECT_FALSE(table->isRocket);
    expectFieldDrawn();
}

TEST_F(Trips, ASecondBlastInTheSameCellKeepsTheParticleSize) {
    startRound(10, fieldOf({{0, 4, 32}, {0, 3, 1}}));
    play({1}, 1);
    // Kept across the reset, so both rounds are measured on the same particle system.
    ParticleSystem* fire = part(0, 4, "Effect")->GetComponent<ParticleSystem>();
    const float once = fire->startSize;
    table->init();
    startRound(10, fieldOf({{0, 4, 32}, {0, 3, 2}}));
    play({2}, 1);
    EXPECT_FLOAT_EQ(fire->startSize, once);
}

// ---- eggs, present and the all-items prize ----

struct ItemCase {
    int32_t stake;
    // Whether the egg and present count as won; they are dug and counted as items either way.
    bool wins;
};

class EggAndPresent : public RockCrushFixture, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(EggAndPresent, AreWonOnlyWithAStake) {
    const ItemCase c = GetParam();
    startRound(c.stake, fieldOf({{0, 4, 26}, {0, 3, 27}, {0, 2, 1}}));
    // The field holds only code 26 for an egg, so its kind has to be read from the sprite, and
    // before the trip digs it out.
    const std::string eggShown = part(0, 4, "Egg")->GetComponent<Sprite>()->spriteName;
    if (c.stake == 500) {
        EXPECT_EQ(eggShown, "egg_Lv1") << "every egg of this stake";
    }
    play({1}, 1);

    EXPECT_EQ(table->nGetItemCnt, 2);
    EXPECT_FALSE(shown(0, 4, "Egg"));
    EXPECT_FALSE(shown(0, 3, "Present"));
    EXPECT_EQ(table->isPresent, c.wins);
    const int32_t kind = Global::getEggfromName(eggShown);
    EXPECT_EQ(table->nGetEggs[0], c.wins ? kind : Global::EGG_NONE);
    EXPECT_EQ(table->nGetEggs[1], Global::EGG_NONE);
    EXPECT_EQ(host.eggAt(0), c.wins ? kind : Global::EGG_NONE);
}

INSTANTIATE_TEST_SUITE_P(Stakes, EggAndPresent, ::testing::Values(ItemCase{500, true}, ItemCase{0, false}));

TEST_F(Trips, TheTenthItemPaysFiveTimesTheStakeAtOnceAndOnlyOnce) {
    // Trip 1 collects nine items: four coins, the egg, the present, both bombs and the column rocket.
    startRound(100, tenItemField());
    play({1}, 1);
    EXPECT_EQ(table->nGetItemCnt, 9);
    // At a stake of 100 the four coins pay 10 + 10 + 20 + 40.
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 80) << "the coins only";

    // Trip 2 runs along row 5 into the row rocket: the tenth item pays before the trip ends.
    table->setHoledNumber(2);
    runUntilAt(5, 3);
    EXPECT_EQ(table->nGetItemCnt, 10);
    // 80 from the coins plus 5 * 100 for all ten items, already paid while the second trip is
    // still running.
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 580);
    EXPECT_EQ(table->processBufferIndex, 1);
    // Finishing the trip must not pay the prize again.
    follow(2);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 580);
}

TEST_F(Trips, AllItemsWithoutAStakeAddNothing) {
    startRound(0, tenItemField());
    play({1, 2}, 2);
    EXPECT_EQ(table->nGetItemCnt, 10);
    EXPECT_EQ(host.winnings[Global::GEME_ROCKCRUSH], 0);
}

// ---- the queue and the reset ----

TEST_F(Trips, ANinthOrImpossibleNumberIsRefusedWithALogLine) {
    startRound(10, fieldOf({}));
    // No frame runs between these calls, so no number is taken off and the eight places fill up.
    // ballBufferIndex is the last filled place, 7 when full and -1 when empty.
    for (int32_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9}) table->setHoledNumber(n);
    EXPECT_EQ(table->ballBufferIndex, 7);
    EXPECT_EQ(table->ballBuffer, (std::array<int32_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(services.log.Contains("landed number 9 ignored"));

    table->init();
    // 0 and 26 are the nearest values outside the valid range; neither may take a place in the
    // queue.
    table->setHoledNumber(0);
    table->setHoledNumber(26);
    EXPECT_EQ(table->ballBufferIndex, -1);
    EXPECT_EQ(services.log.Count("rocks are 1..25"), 2u);
}

TEST_F(Trips, AResetStopsATripAndParksTheBulldozerOnTheStartCell) {
    startRound(100, fieldOf({{5, 0, 1}, {0, 3, 27}}));
    table->setHoledNumber(1);
    // After the blink, 0.7 s of hops carry the bulldozer past the present at (0, 3), reached at
    // about 1.2 s, but far from the target ten cells away.
    world.RunFor(1.5);
    ASSERT_LT(table->nBuldozelCol, 5);
    ASSERT_TRUE(table->isPresent);
    // Made-up eggs, so that the reset has something to clear.
    table->nGetEggs = {3, 4};

    table->init();
    EXPECT_FALSE(table->IsRunning("processBuldozelAction"));
    EXPECT_EQ(table->ballBufferIndex, -1);
    EXPECT_EQ(table->processBufferIndex, 0);
    EXPECT_EQ(table->ballBuffer, (std::array<int32_t, 8>{}));
    EXPECT_FALSE(table->isPresent);
    EXPECT_EQ(table->nGetEggs, (std::array<int32_t, 2>{Global::EGG_NONE, Global::EGG_NONE}));
    EXPECT_EQ(table->heading, L);
    // Longer than a 0.2 s hop, so a movement left running would show up in the exact comparison
    // below.
    world.RunFor(0.5);
    const Vec3 start = cell(0, 5)->localPosition + cell(0, 5)->parent()->localPosition;
    EXPECT_EQ(table->Buldozel->localPosition, start) << "no hop carries it off";
    EXPECT_EQ(table->Buldozel->localEulerAngles, (Vec3{0, 0, 0}));
    EXPECT_EQ(E::NumberMap(0, 5), 0);
    // The test's own field had rock 1 here; the egg shows that the reset laid a fresh field.
    EXPECT_EQ(E::NumberMap(5, 0), E::CODE_EGG);
    EXPECT_FALSE(IsShown(table->HRocket));
    EXPECT_FALSE(IsShown(table->VRocket));
    expectFieldDrawn();
}

TEST_F(Trips, TheFieldIsEmptyOnlyWhenEveryCellIsDugOut) {
    ASSERT_TRUE(E::setNumberMap(Grid<int32_t>(6, 6, 0)));
    EXPECT_TRUE(table->isCheckEmptyAll());
    ASSERT_TRUE(E::setNumberMap(fieldOf({}, 0)));
    // NumberMap gives write access to the field, and a single item in the last cell is enough to
    // make it count as not empty.
    E::NumberMap(5, 5) = 27;
    EXPECT_FALSE(table->isCheckEmptyAll());
}

}  // namespace
}  // namespace eggspin::rockcrush_test
