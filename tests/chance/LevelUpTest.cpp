// The level-up game through the real controller and scene: the ladder's five
// stages with scripted landings, the prizes, the disk of the first and last
// stage, the entry after a round and the hand-over to the egg chance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "chance/ChanceWorld.h"
#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"
#include "table/FastButton.h"

namespace eggspin::chance_test {
namespace {

using L = LevelUPGameUIManager;

// Takes a string_view so that both literals and the const char* paths in the case table fit. It is
// copied into a std::string because a view cannot be joined to a literal with +.
std::string At(std::string_view path) { return "SubGames/LevelUpGame/" + std::string(path); }

// Looks the component up on each call. The reference points into the given world, so it must not
// outlive it.
L& levelUp(test::TestWorld& t) { return *t.controller().SubGames[Global::GEME_SUB_LEVELUP]->GetComponent<L>(); }

// Read afresh from the profile each time, so the RunUntil conditions below notice the change of
// game.
int32_t currentGame(test::TestWorld& t) { return t.profile().CurrentGameID; }

// Enters as the end of a round does, with the start button still switched off by that round.
void enterLevelUp(test::TestWorld& t) {
    t.Find("StartBtn")->GetComponent<Button>()->isEnabled = false;
    // Entering here directly skips the round and the level gain that comes with it, which is why
    // the ladder cases expect nPlayerLevel to stay as it was.
    t.controller().initLevelUpGame();
}

// One path up the ladder. Every landing but the last must be one that climbs. The last decides the
// prize or the exit, and all the expected values describe that last ball.
struct LadderCase {
    // Also becomes the test's name, so it must be unique in the table and made of letters and
    // digits only.
    const char* name;
    // The length is the number of balls expected: {7, 17, 8, 1} is four balls, and the game ends
    // with nStage at 3.
    std::vector<int32_t> landings;  // one per stage, in order
    int32_t coins;                  // paid by the last stage
    // Filled from slot 0 without gaps, so the eggs won are expected from this index on.
    int whiteEggsBefore;            // egg slots filled before the game
    // Counts the eggs awarded, including those that find no free slot.
    int eggsAdded;
    // Stays -1 where no egg is won; the loop that compares it then runs zero times.
    int32_t eggKind;          // of the eggs added
    const char* notice;       // shown for the last ball
    // Path below the game's root. An empty string means the notice has no value to read, and the
    // text check is skipped.
    const char* noticeLabel;  // its value label
    const char* noticeText;
    int32_t gameAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LadderCase. Failures then print the case name instead of raw bytes.
void PrintTo(const LadderCase& c, std::ostream* os) { *os << c.name; }

class LevelUpLadder : public ::testing::TestWithParam<LadderCase> {};

TEST_P(LevelUpLadder, EachStageBallClimbsWinsOrIsOut) {
    const LadderCase& c = GetParam();
    test::TestWorld t;
    // Starts from an empty tray, so the slot of each egg won can be worked out from
    // whiteEggsBefore alone.
    t.profile().nPlayerGetEggs = EggSlots({});
    for (int i = 0; i < c.whiteEggsBefore; ++i) t.profile().nPlayerGetEggs[size_t(i)] = Global::EGG_WHITE;
    const int32_t coinsBefore = t.profile().nPlayerCoin;
    const int32_t levelBefore = t.profile().nPlayerLevel;
    // The whole path is queued before the game starts, one landing for each ball in launch order.
    for (int32_t number : c.landings) t.Script({{number, 2.0f}});

    enterLevelUp(t);
    ASSERT_EQ(currentGame(t), Global::GEME_SUB_LEVELUP);
    const int balls = static_cast<int>(c.landings.size());
    // Stops as soon as the last ball has been counted, while its notice is still up. Running for a
    // fixed time could miss the notice or reach the next game.
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= balls; }, 120));
    // As many launches as landings: a win or an out ends the ladder without another ball.
    EXPECT_EQ(CurrentRound().nLunchedBalls, balls);

    // The last ball's result shows at once, on the stage it was played for.
    EXPECT_EQ(levelUp(t).nStage, balls - 1);
    EXPECT_TRUE(t.Shown(At(c.notice)));
    if (c.noticeLabel[0] != '\0') {
        EXPECT_EQ(t.Text(At(c.noticeLabel)), c.noticeText);
    }
    // The prize is already in the profile while the notice shows, not only once the game closes.
    EXPECT_EQ(t.profile().nPlayerCoin, coinsBefore + c.coins);
    EXPECT_EQ(t.Text("Header/Coins/Value"), std::to_string(coinsBefore + c.coins));
    EXPECT_EQ(EggsHeld(t.profile()), std::min(c.whiteEggsBefore + c.eggsAdded, MainGameManager::EGG_SLOT_COUNT));
    // The second condition keeps the index inside the tray. With 18 white eggs and 5 won, only i =
    // 0 and 1 are compared, in slots 18 and 19.
    for (int i = 0; i < c.eggsAdded && c.whiteEggsBefore + i < MainGameManager::EGG_SLOT_COUNT; ++i)
        EXPECT_EQ(t.profile().nPlayerGetEggs[size_t(c.whiteEggsBefore + i)], c.eggKind);

    ASSERT_TRUE(t.RunUntil([&] { return currentGame(t) != Global::GEME_SUB_LEVELUP; }, 10));
    EXPECT_EQ(currentGame(t), c.gameAfter);
    EXPECT_EQ(t.profile().nPlayerLevel, levelBefore);
    // By the time the game changes, the new total must have been written out, not just held in
    // memory.
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin)), std::to_string(coinsBefore + c.coins));
    // A landing left over would mean that the ladder ended before the path did.
    EXPECT_EQ(t.landings().ScriptLeft(), 0u);
}

// Follow the rows by stage. On the first, 3 pays, 7 and 16 climb, 12 is out. On the fourth, 1
// gives an egg while 19 and 20 climb. On the last, 4 pays 1500, 13 and 21 pay 1000, and 9 and 18
// give five eggs of different kinds.
INSTANTIATE_TEST_SUITE_P(
    LevelUp, LevelUpLadder,
    ::testing::Values(LadderCase{"FirstStageBrownPays50",
                                 {3},
                                 50,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "50",
                                 Global::GEME_NORMAL},
                      LadderCase{"FirstStageBlueIsOut", {12}, 0, 0, 0, -1, "OutNotice", "", "", Global::GEME_NORMAL},
                      LadderCase{"LastBlueGroupIsOut", {7, 25}, 0, 0, 0, -1, "OutNotice", "", "", Global::GEME_NORMAL},
                      LadderCase{"SecondStagePays150",
                                 {7, 2},
                                 150,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "150",
                                 Global::GEME_NORMAL},
                      LadderCase{"ThirdStagePays500",
                                 {16, 10, 5},
                                 500,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "500",
                                 Global::GEME_NORMAL},
                      LadderCase{"FourthStageGivesOneGoldenEgg",
                                 {7, 17, 8, 1},
                                 0,
                                 0,
                                 1,
                                 Global::EGG_GOLDEN,
                                 "BingoEggNotice",
                                 "BingoEggNotice/Label",
                                 "×1",
                                 Global::GEME_NORMAL},
                      LadderCase{"FourthStageRedStillClimbs",
                                 {7, 17, 8, 20, 4},
                                 1500,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "1500",
                                 Global::GEME_NORMAL},
                      LadderCase{"FinalStageGreenPays1000",
                                 {7, 17, 8, 19, 13},
                                 1000,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "1000",
                                 Global::GEME_NORMAL},
                      LadderCase{"FinalStageLastGreenPays1000",
                                 {7, 17, 8, 19, 21},
                                 1000,
                                 0,
                                 0,
                                 -1,
                                 "BingoWinNotice",
                                 "BingoWinNotice/Coins/Value",
                                 "1000",
                                 Global::GEME_NORMAL},
                      // Five eggs fill an empty tray: the egg chance follows instead of the table.
                      LadderCase{"FinalStageGivesFiveGoldenEggs",
                                 {7, 17, 8, 19, 9},
                                 0,
                                 0,
                                 5,
                                 Global::EGG_GOLDEN,
                                 "BingoEggNotice",
                                 "BingoEggNotice/Label",
                                 "×5",
                                 Global::GEME_SUB_EGGCHANCE},
                      // Only two slots are free: the other three eggs are lost.
                      LadderCase{"FinalStageRainbowEggsBeyondTheSlotsAreLost",
                                 {7, 17, 8, 19, 18},
                                 0,
                                 18,
                                 5,
                                 Global::EGG_Lv1,
                                 "BingoEggNotice",
                                 "BingoEggNotice/Label",
                                 "×5",
                                 Global::GEME_SUB_EGGCHANCE}),
    [](const ::testing::TestParamInfo<LadderCase>& c) { return std::string(c.param.name); });

TEST(LevelUp, TheEndOfARoundPastTheThresholdOpensItWithTheNewLevel) {
    test::TestWorld t;
    // The stakes must be in place before the start button is tapped. This one bet of 300 is enough
    // to pass the threshold.
    test::TestWorld::SetStakes(0, 300, 0, 0);
    t.Tap("StartBtn");
    ASSERT_TRUE(t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200));
    t.Tap("TotalResultWindow/OKBtn");

    EXPECT_EQ(currentGame(t), Global::GEME_SUB_LEVELUP);
    EXPECT_EQ(t.controller().entered.levelUp, 1);
    // The level is stored counting from 0 and shown counting from 1, so a stored 1 appears as 2 in
    // the notice and the header.
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::PlayerLevel)), "1");
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::TotalBet)), "0");
    EXPECT_TRUE(t.Shown(At("Notice1")));
    EXPECT_EQ(t.Text(At("Notice1/Level/Value")), "2");
    EXPECT_EQ(t.Text("Header/Level/Value"), "2");
    EXPECT_FALSE(t.Shown("SubGames/NormalGame"));
    EXPECT_FALSE(t.Shown("BetResultWindow"));
    EXPECT_FALSE(t.Tappable("DiamondGameBtn"));
    EXPECT_EQ(t.controller().bgAudioSource->clip, t.controller().levelup_ac_bg);
    // The count left by the finished round must be cleared, since the ladder counts its own balls
    // with it.
    EXPECT_EQ(CurrentRound().nCurrentBallIndex, 0);

    // One title at a time, and nothing of the ladder's key through the fading notices.
    int titles = 0, keyThroughNotice = 0;
    // The condition also samples the screen each time it is evaluated, so an overlap is caught
    // even if it is gone before the stage panel appears.
    ASSERT_TRUE(t.RunUntil(
        [&] {
            titles = std::max(titles, int(t.Shown(At("Notice1"))) + int(t.Shown("Feel/Banner")));
            keyThroughNotice += t.Shown(At("Legend")) && (t.Shown(At("Notice1")) || t.Shown(At("Notice2")));
            return t.Shown(At("stagePanel"));
        },
        20));
    // Exactly 1 proves two things: a title was seen, and the two were never up together. No title
    // would give 0, an overlap 2.
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(keyThroughNotice, 0);
    EXPECT_TRUE(t.Shown(At("Legend")));

    // Read after the round has paid out, so the difference below is the ladder's 50 alone.
    const int32_t coins = t.profile().nPlayerCoin;
    // Queued only now, so that the balls of the round before could not use it up.
    t.Script({{3, 2.0f}});
    ASSERT_TRUE(t.RunUntil([&] { return currentGame(t) == Global::GEME_NORMAL; }, 60));
    EXPECT_EQ(t.profile().nPlayerCoin, coins + 50);
    EXPECT_EQ(t.profile().nPlayerLevel, 1);
    EXPECT_TRUE(t.Tappable("StartBtn"));
    EXPECT_TRUE(t.Shown("SubGames/NormalGame"));
    EXPECT_FALSE(t.Shown("SubGames/LevelUpGame"));
}

TEST(LevelUp, FirstAndLastStageTurnTheDiskAndRecolourThePanels) {
    test::TestWorld t;
    G& c = t.controller();
    t.Script({{7, 2.0f}, {17, 2.0f}, {8, 2.0f}, {19, 2.0f}, {3, 2.0f}});
    enterLevelUp(t);
    const double entered = t.world().Now();

    // The helper gives -1 for none and -2 for several, so this also proves that no other effect is
    // lit.
    EXPECT_EQ(ShownRouletteEffect(c), 2);
    const float angle = c.RouletteNumberPanel->localEulerAngles.y;
    // The turn is drawn at random, so only its step and range are checked. A negative angle passes
    // too: fmod(-90, 30) is -0, which equals 0.
    EXPECT_EQ(std::fmod(angle, 30.0f), 0.0f);
    EXPECT_LE(std::fabs(angle), 150.0f);
    EXPECT_EQ(c.RouletteEffects[2]->localEulerAngles.y, angle);

    // Opening (8.2 s), stage caption (3 s), then the ball after 0.1 s.
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 1; }, 30));
    // 8.2 + 3 + 0.1 = 11.3 s; the tolerance leaves room for whole frames.
    EXPECT_NEAR(t.world().Now() - entered, 11.3, 0.05);
    EXPECT_TRUE(t.Shown(At("stagePanel/Stage1")));
    EXPECT_FALSE(t.Shown(At("stagePanel/Stage2")));
    // Checks both ends of each run of five numbers. The colours match the ladder cases: brown 3
    // pays, red 7 climbs, blue 12 is out.
    for (int32_t n : {1, 5}) EXPECT_EQ(PanelMaterial(c, n), c.BrownPanelMaterial) << n;
    for (int32_t n : {6, 10, 16, 20}) EXPECT_EQ(PanelMaterial(c, n), c.RedPanelMaterial) << n;
    for (int32_t n : {11, 15, 21, 25}) EXPECT_EQ(PanelMaterial(c, n), c.BluePanelMaterial) << n;

    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 5; }, 60));
    EXPECT_EQ(levelUp(t).nStage, 4);
    EXPECT_TRUE(t.Shown(At("stagePanel/Stage5")));
    EXPECT_FALSE(t.Shown(At("stagePanel/Stage4")));
    EXPECT_EQ(ShownRouletteEffect(c), 7);
    const float last = c.RouletteNumberPanel->localEulerAngles.y;
    EXPECT_EQ(std::fmod(last, 30.0f), 0.0f);
    EXPECT_EQ(c.RouletteEffects[7]->localEulerAngles.y, last);
    for (int32_t n : {1, 5}) EXPECT_EQ(PanelMaterial(c, n), c.BrownPanelMaterial) << n;
    for (int32_t n : {6, 10, 16, 20}) EXPECT_EQ(PanelMaterial(c, n), c.RedPanelMaterial) << n;
    // Green takes the place of blue on the last stage, so numbers that were out on the first, such
    // as 21, now pay 1000.
    for (int32_t n : {11, 15, 21, 25}) EXPECT_EQ(PanelMaterial(c, n), c.GreenPanelMaterial) << n;
}

TEST(LevelUp, ALandingWithNoStageBallOutPaysNothing) {
    test::TestWorld t;
    enterLevelUp(t);
    const int32_t coins = t.profile().nPlayerCoin;
    t.Run(1);
    // 3 would pay 50 on the first stage, so a landing wrongly accepted here would show in the
    // coins.
    t.controller().onHoledBall(3, 0);  // during the opening: no ball was launched
    // Five seconds in all, still within the 8.2 s opening, so no real ball can blur the checks
    // that follow.
    t.Run(4);
    EXPECT_EQ(t.profile().nPlayerCoin, coins);
    EXPECT_FALSE(t.Shown(At("BingoWinNotice")));
    EXPECT_TRUE(t.log().Contains("no stage ball is out"));

    // The game goes on as if nothing had happened.
    t.Script({{2, 2.0f}});
    ASSERT_TRUE(t.RunUntil([&] { return currentGame(t) == Global::GEME_NORMAL; }, 60));
    // Exactly one prize: the stray landing neither paid late nor used up the first stage.
    EXPECT_EQ(t.profile().nPlayerCoin, coins + 50);
}

}  // namespace
}  // namespace eggspin::chance_test

namespace eggspin::chance_test {
namespace {

// Fast mode the player chose rolls each stage's ball fast too, and the game's notices play at the normal pace.
TEST(LevelUp, EachStagesBallRollsFastInFastMode) {
    test::TestWorld t;
    // Set before entry, as a choice the player has already made when the game opens.
    t.fastButton().isFast = true;
    t.Script({{3, 2.0f}});
    enterLevelUp(t);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 1; }, 30));
    // Sampled at the launch, while the ball is still rolling.
    EXPECT_EQ(t.world().TimeScale(), FastButton::kFastScale);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 1; }, 30));
    // Back to normal as soon as the ball is counted, before the win notice has played out.
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace eggspin::chance_test
