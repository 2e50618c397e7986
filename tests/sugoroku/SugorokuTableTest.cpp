/*
 * Checks a Sugoroku table built alone on a recording host: its track layout, single and queued
 * moves, resets, the egg and the prize labels. A typical test starts a round with a stake, puts
 * the bus straight on a square, lands numbers and steps the simulated world until no move is left.
 * It then compares the bus square, the host's winnings and eggs, and what the scene shows.
 * newRound has to come before placeBus, because the reset puts the bus back on Line1 square 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Tween.h"
#include "sugoroku/SugorokuFixture.h"

namespace eggspin::sugoroku_test {
namespace {

constexpr int32_t L1 = S::LINE1;
constexpr int32_t L2 = S::LINE2;
constexpr int32_t L3 = S::LINE3;

class SugorokuTable : public SugorokuFixture {};

TEST_F(SugorokuTable, TheSceneNamesAndNumbersTheTrackAsTheRulesExpect) {
    // Line1 square 14 is looked up as a prize square below, so the line needs indexes 0 to 14,
    // which takes 15 squares.
    EXPECT_GE(table->Line1.size(), 15u);
    EXPECT_LT(table->Line2.size(), table->Line1.size());
    EXPECT_LT(table->Line3.size(), table->Line2.size());
    // Squares past 1 on the innermost line would leave the bus standing while its index runs on.
    EXPECT_EQ(table->Line3.size(), 2u);
    for (int32_t line = L1; line <= L3; ++line) {
        const std::vector<SceneObject*>& squares = table->squaresOf(line);
        for (size_t i = 0; i < squares.size(); ++i) {
            const Square at{line, int32_t(i)};
            SCOPED_TRACE(describe(at));
            ASSERT_NE(squares[i], nullptr);
            const std::string name = squares[i]->name;
            const std::string expected = S::junctionName(at);
            // The check works both ways: a junction must carry its exact name, and a square
            // without one must not be called In or Out.
            if (expected.empty())
                EXPECT_TRUE(name != "In" && name != "Out") << name;
            else
                EXPECT_EQ(name, expected);
            // Index 1 is the second Alpha tween, the fade back; the blink sits at index 0.
            EXPECT_NE(GetTween(*squares[i], TweenKind::Alpha, 1), nullptr) << "blink and fade back";
            if (S::prizeShareOf(at)) {
                EXPECT_NE(squares[i]->Find("Prize"), nullptr);
            }
            // A junction must lead to a square that exists, as Line1 square 12 leads to Line2
            // square 2.
            if (const auto to = S::junctionOf(at)) {
                EXPECT_NE(table->squareAt(*to), nullptr);
            }
        }
    }
    for (Square prize : {Square{L1, 14}, Square{L2, 1}, Square{L3, 1}}) EXPECT_NE(table->squareAt(prize), nullptr);

    // After the reset the bus stands on the start square and the egg waits on Line3 square 1.
    table->init();
    EXPECT_TRUE(table->isBusOn({L1, 0}));
    // The reset alone leaves the egg hidden and white; starting a round is what shows it with a
    // kind.
    EXPECT_FALSE(IsShown(table->EggsSet));
    EXPECT_EQ(eggSprite()->spriteName, "egg_white");
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
}

// One landing and what it should leave behind. `number` is the number landed on, not the step
// count: 1 to 5 give one step, 6 to 10 give two, 20 gives four and 25 gives five.
struct MoveCase {
    const char* what;
    Square from;
    int32_t number;
    int32_t stake;
    Square end;
    int32_t prize;
    // Follows the kind of square, not the coins: with stake 0 a prize square still shows its
    // notice, reading "0".
    bool notice;
    bool egg;
    // The highlight takes 0.8 s, a step 0.2 s (0.4 s on Line3, where it is two hops) and a
    // junction 0.2 s more. Five steps on Line3 ending on Out take 0.8 + 5 * 0.4 + 0.2 = 3.0 s.
    double seconds;
};

TEST_F(SugorokuTable, AMoveEndsOnItsSquareAndPaysItsPrize) {
    // Only the square where the steps end counts: five steps from Line3 square 1 cross that square
    // twice more, yet expect no prize and no egg. Line1 has 18 squares, since two steps from 16
    // come back to 0. Prizes are cut to whole coins, so 50% of 135 is 67.
    const MoveCase cases[] = {
        {"2 steps onto a 20% square", {L1, 0}, 7, 100, {L1, 2}, 20, true, false, 1.2},
        {"one step onto a plain square", {L1, 0}, 1, 100, {L1, 1}, 0, false, false, 1.0},
        {"4 steps onto In", {L1, 0}, 20, 100, {L2, 0}, 0, false, false, 1.8},
        {"the second In of Line1", {L1, 10}, 10, 100, {L2, 2}, 0, false, false, 1.4},
        {"3 steps onto a 10% square", {L1, 5}, 15, 100, {L1, 8}, 10, true, false, 1.4},
        {"Line1 wraps round to the start", {L1, 16}, 8, 100, {L1, 0}, 10, true, false, 1.2},
        {"the 40% square of Line2", {L2, 0}, 3, 100, {L2, 1}, 40, true, false, 1.0},
        {"Out of Line2 lands on an In, untested", {L2, 9}, 2, 100, {L1, 4}, 0, false, false, 1.2},
        {"In onto the egg square is not paid", {L2, 1}, 1, 100, {L3, 1}, 0, false, true, 1.2},
        {"round Line3 onto the 50% square", {L3, 0}, 5, 100, {L3, 1}, 50, true, true, 1.2},
        {"Out of Line3", {L3, 1}, 1, 100, {L2, 0}, 0, false, false, 1.4},
        {"5 steps round Line3 end on Out", {L3, 1}, 25, 100, {L2, 0}, 0, false, false, 3.0},
        {"an odd stake cuts the prize down", {L3, 0}, 4, 135, {L3, 1}, 67, true, true, 1.2},
        {"stake 0 pays 0 but shows the notice", {L1, 0}, 7, 0, {L1, 2}, 0, true, false, 1.2},
        {"stake 0 never wins the egg", {L2, 1}, 1, 0, {L3, 1}, 0, false, false, 1.2},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // newRound leaves the host's egg list alone, so without this eggAt(0) could return an egg
        // won in an earlier case.
        host.eggs.clear();
        newRound(c.stake);
        ASSERT_TRUE(IsShown(table->EggsSet));
        // The kind is settled when the round starts, so it is read from the sprite now, before a
        // win hides the egg.
        const int32_t eggKind = Global::getEggfromName(eggSprite()->spriteName);
        placeBus(c.from);

        land(c.number);
        const double took = runMovesOut();

        EXPECT_EQ(busSquare(), c.end) << "ended on " << describe(busSquare());
        EXPECT_TRUE(table->isBusOn(c.end)) << "the bus is drawn off its square";
        EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], c.prize);
        // The tolerance is a little over one frame of 1/60 s, the finest step in which the end of
        // a move can be seen.
        EXPECT_NEAR(took, c.seconds, 0.02);
        EXPECT_EQ(IsShown(table->BingoWinNotice), c.notice);
        if (c.notice) {
            EXPECT_EQ(noticeText(), std::to_string(c.prize));
        }
        if (c.egg) {
            EXPECT_EQ(table->nGetEggs[0], eggKind);
            EXPECT_EQ(host.eggAt(0), eggKind);
            EXPECT_FALSE(IsShown(table->EggsSet));
        } else {
            EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
            EXPECT_EQ(host.eggAt(0), Global::EGG_NONE);
            EXPECT_TRUE(IsShown(table->EggsSet));
        }
    }
}

TEST_F(SugorokuTable, TheHighlightBlinksTheSquareTheStepsReachOnTheCurrentLine) {
    placeBus({L1, 10});
    land(10);  // ends on the In at 12, which takes the bus on to Line2
    SceneObject* highlighted = square({L1, 12});
    Tween* blink = GetTween(*highlighted, TweenKind::Alpha, 0);
    Tween* fadeBack = GetTween(*highlighted, TweenKind::Alpha, 1);
    EXPECT_TRUE(blink->IsPlaying());
    // The blink lasts 0.8 s; the samples at 0.7 s and 0.85 s lie on either side of its end.
    world.RunFor(0.7, kFps);
    EXPECT_TRUE(blink->IsPlaying());
    EXPECT_TRUE(table->isBusOn({L1, 10})) << "the bus waits out the highlight";

    world.RunFor(0.15, kFps);
    EXPECT_FALSE(blink->IsPlaying());
    EXPECT_TRUE(fadeBack->IsPlaying());
    runMovesOut();
    EXPECT_EQ(busSquare(), (Square{L2, 2}));
    // The blink changes the alpha, so the fade back has to finish at 1 or the square would stay
    // dimmed.
    EXPECT_FLOAT_EQ(highlighted->alpha, 1.0f);
}

TEST_F(SugorokuTable, OnTheInnermostLineTheBusSwingsBelowOnTheWayOutAndAboveOnTheWayBack) {
    Tween* busTween = GetTween(*table->BusItem, TweenKind::Position);
    // Lands a number and returns the distinct positions the bus tween heads for. The condition is
    // polled while a hop runs, so a target is stored only when it differs from the last one
    // stored.
    auto hopTargets = [&](int32_t number) {
        std::vector<Vec3> targets;
        land(number);
        world.RunUntil(
            [&] {
                if (busTween->IsPlaying() && (targets.empty() || !(targets.back() == busTween->to)))
                    targets.push_back(busTween->to);
                return !table->isBusMoving();
            },
            10, kFps);
        return targets;
    };
    const Vec3 first = table->squarePosition({L3, 0});
    const Vec3 second = table->squarePosition({L3, 1});
    placeBus({L3, 0});
    EXPECT_EQ(hopTargets(1), (std::vector<Vec3>{second + Vec3{0, -S::LINE3_DETOUR, 0}, second}));
    // Line3 square 0 is an Out, so the step back has a third target, on Line2.
    EXPECT_EQ(hopTargets(1),
              (std::vector<Vec3>{first + Vec3{0, S::LINE3_DETOUR, 0}, first, table->squarePosition({L2, 0})}));
}

struct PairCase {
    const char* what;
    Square from;
    int32_t first, second;
};

TEST_F(SugorokuTable, ANumberLandingDuringAMoveIsPlayedWhenThatMoveEnds) {
    // The rows hold no expected results: each pair is first played well apart, and that outcome is
    // the measure for the overlapping run.
    const PairCase cases[] = {
        {"two prizes on Line1", {L1, 0}, 7, 20},
        {"the second move starts on the line the first one's In reached", {L1, 0}, 20, 3},
        {"into the egg and out again", {L2, 1}, 1, 5},
        {"two long walks", {L1, 3}, 25, 24},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The two moves one after the other, well apart.
        newRound(100);
        placeBus(c.from);
        land(c.first);
        const double firstTook = runMovesOut();
        world.RunFor(2.0, kFps);
        land(c.second);
        const double secondTook = runMovesOut();
        const Square end = busSquare();
        const int32_t won = host.winnings[Global::GEME_SUGOROKU];
        // Each round start chooses its egg anew, so the two runs compare whether an egg was won,
        // not its kind.
        const bool eggWon = table->nGetEggs[0] != Global::EGG_NONE;

        // The second number lands 0.1 s into the first move.
        host.eggs.clear();
        newRound(100);
        placeBus(c.from);
        land(c.first);
        world.RunFor(0.1, kFps);
        land(c.second);
        // runMovesOut times from its own call, so the 0.1 s already run is added back.
        const double took = 0.1 + runMovesOut();

        EXPECT_EQ(busSquare(), end) << describe(busSquare()) << " instead of " << describe(end);
        EXPECT_TRUE(table->isBusOn(end));
        EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], won);
        EXPECT_EQ(table->nGetEggs[0] != Global::EGG_NONE, eggWon);
        // Both runs are measured in whole frames, so the tolerance allows a little over two of
        // them.
        EXPECT_NEAR(took, firstTook + secondTook, 0.04) << "the second move waits for the first to end";
    }
}

TEST_F(SugorokuTable, LandingsTheRoundCannotHaveAreLoggedAndIgnored) {
    newRound(100);
    // These are the nearest numbers outside the valid range of 1 to 25.
    land(0);
    land(26);
    EXPECT_EQ(table->queuedMoves(), 0);
    EXPECT_EQ(services.log.Count("is not on the disk"), 2u);

    // Eight one-step moves from the start, all landing at once, then a ninth.
    for (int i = 0; i < 8; ++i) land(1);
    land(1);
    EXPECT_EQ(table->queuedMoves(), S::MAX_MOVES_PER_ROUND);
    // The refused 0 and 26 used up no place in the round: this landing is logged as the ninth, not
    // the eleventh.
    EXPECT_TRUE(services.log.Contains("landing 9 (number 1) is past the round's 8 moves"));
    runMovesOut();
    // 1, 2 (20), 3, 4 In, Line2 1 (40), 2 In to the egg, Line3 0 Out, Line2 1 (40); a ninth would go In again.
    EXPECT_EQ(busSquare(), (Square{L2, 1}));
    EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], 100);
    EXPECT_NE(table->nGetEggs[0], Global::EGG_NONE);
}

TEST_F(SugorokuTable, AResetDuringAMoveLeavesTheBusOnTheStartAndTheNextRoundTakesEightMoves) {
    newRound(100);
    land(25);
    land(7);
    // The 0.8 s highlight is over and the second of five hops is under way, with the other number
    // still queued.
    world.RunFor(1.1, kFps);  // mid-walk
    ASSERT_FALSE(table->isBusOn({L1, 0}));

    newRound(100);
    // Left alone, the two moves would take 1.8 s and 1.2 s, so 1.9 s of them remained at the
    // reset. Waiting 3 s gives any leftover hop or queued move time to show itself.
    world.RunFor(3.0, kFps);
    EXPECT_TRUE(table->isBusOn({L1, 0}));
    EXPECT_EQ(busSquare(), (Square{L1, 0}));
    EXPECT_FALSE(table->isBusMoving());
    EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], 0);
    // The interrupted move was blinking square 5, so the reset must also restore its alpha.
    for (SceneObject* s : table->Line1) EXPECT_FLOAT_EQ(s->alpha, 1.0f) << s->name;

    // 2 steps each: 20%, In to Line2, In onto the egg, then five times round Line3 onto 50%.
    for (int i = 0; i < 8; ++i) land(6);
    EXPECT_EQ(table->queuedMoves(), 8);
    runMovesOut();
    EXPECT_EQ(busSquare(), (Square{L3, 1}));
    EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], 20 + 5 * 50);
}

TEST_F(SugorokuTable, TheEggIsWonOnceIntoTheSlotsAndTheRoundsRecord) {
    newRound(500);  // every egg of this stake is an Lv1 egg
    EXPECT_EQ(eggSprite()->spriteName, "egg_Lv1");
    placeBus({L2, 1});
    land(1);
    runMovesOut();
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_Lv1);
    EXPECT_EQ(host.eggAt(0), Global::EGG_Lv1);
    EXPECT_FALSE(IsShown(table->EggsSet));

    // Two steps round Line3 come back to the egg square: paid again, no second egg.
    land(6);
    runMovesOut();
    EXPECT_EQ(busSquare(), (Square{L3, 1}));
    // Arriving through the In paid nothing, so the whole sum comes from this second landing: 50%
    // of 500.
    EXPECT_EQ(host.winnings[Global::GEME_SUGOROKU], 250);
    EXPECT_EQ(table->nGetEggs[1], Global::EGG_NONE);
    EXPECT_EQ(host.eggAt(1), Global::EGG_NONE);

    // The next round shows a new egg and forgets the won one.
    newRound(500);
    EXPECT_TRUE(IsShown(table->EggsSet));
    EXPECT_EQ(table->nGetEggs[0], Global::EGG_NONE);
    EXPECT_TRUE(table->isBusOn({L1, 0}));
}

TEST_F(SugorokuTable, ThePrizeSquaresShowTheirCoinsForTheStakeBetweenRounds) {
    auto prizeText = [&](Square s) { return square(s)->Find("Prize")->GetComponent<Label>()->text; };
    host.roundRunning = false;
    host.stakes[Global::GEME_SUGOROKU] = 100;
    // The labels are refreshed by a frame of the table, not by setting the stake, so one step is
    // needed before reading them.
    world.Step(1.0 / kFps);
    EXPECT_EQ(prizeText({L1, 0}), "10");
    EXPECT_EQ(prizeText({L1, 14}), "20");
    EXPECT_EQ(prizeText({L2, 1}), "40");
    EXPECT_EQ(prizeText({L3, 1}), "50");

    host.roundRunning = true;
    host.stakes[Global::GEME_SUGOROKU] = 300;
    world.Step(1.0 / kFps);
    // Had the label followed the new stake, 40% of 300 would make it 120.
    EXPECT_EQ(prizeText({L2, 1}), "40") << "the stake of the running round stays shown";
}

}  // namespace
}  // namespace eggspin::sugoroku_test
