// What a player pays, uses up or wins in a chance game is saved in the same step: a
// restart from what the store has made durable (a kill) gives nothing back and loses
// nothing shown. The level-up game broken off by a quit or a kill goes on at its stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chance/ChanceWorld.h"
#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/ProfileKeys.h"

namespace eggspin::chance_test {
namespace {

std::string Diamond(std::string_view path) { return "SubGames/DiamondGame/" + std::string(path); }
std::string LevelUp(std::string_view path) { return "SubGames/LevelUpGame/" + std::string(path); }

std::string flushed(test::TestWorld& t, std::string_view key) {
    const auto& durable = t.store().Flushed();
    const auto it = durable.find(key);
    return it == durable.end() ? "<none>" : it->second;
}

// Ends the world as a kill would (nothing more is written) and starts the game again on what its
// store had made durable.
std::unique_ptr<test::TestWorld> restart(std::unique_ptr<test::TestWorld> world) {
    const auto durable = world->store().Flushed();
    world.reset();
    return std::make_unique<test::TestWorld>(99, [&](MemoryPreferenceStore& store) {
        for (const auto& [key, value] : durable) store.SetString(key, value);
        store.Flush();
    });
}

TEST(SavedAtOnce, TheBingoChanceSpendsTheCountdownAsItOpens) {
    auto t = std::make_unique<test::TestWorld>();
    t->profile().nBingoTime = 0;
    t->Run(1.1);
    t->Tap("BingoTimePart/BingoTimeBtn");
    ASSERT_EQ(t->profile().CurrentGameID, Global::GEME_BINGOCHANCE);
    EXPECT_EQ(flushed(*t, ProfileKeys::BingoTime), std::to_string(Global::BINGO_TIME_MAX));
    t->Run(20);  // balls are landing

    t = restart(std::move(t));
    t->Run(1.1);
    EXPECT_GT(t->profile().nBingoTime, Global::BINGO_TIME_MAX - 60);
    EXPECT_FALSE(t->Tappable("BingoTimePart/BingoTimeBtn"));
}

TEST(SavedAtOnce, DiamondsPaidInTheDiamondGameAreSavedWhenPaidAndThePotWhenTaken) {
    auto t = std::make_unique<test::TestWorld>();
    QueuedDraws draws;
    t->Tap("DiamondGameBtn");
    t->Tap(Diamond("ruleWindow/PlayBtn"));
    EXPECT_EQ(flushed(*t, ProfileKeys::PlayerDiamond), "180");

    draws.Next(0, 1);  // diamonds
    draws.Next(1, 1);  // 5 of them
    t->Tap(Diamond("BubbleSet/1/initBG"));
    t->Run(2.05);
    draws.Next(0, 3);  // empty: 20 to go on
    t->Tap(Diamond("BubbleSet/2/initBG"));
    t->Run(2.05);
    t->Tap(Diamond("ContinueBtn"));
    EXPECT_EQ(t->profile().nPlayerDiamond, 160);
    EXPECT_EQ(flushed(*t, ProfileKeys::PlayerDiamond), "160");

    t->Tap(Diamond("GiveUpBtn1"));  // the pot: 5 diamonds, shown on the header at once
    EXPECT_EQ(t->Text("Header/Diamonds/Value"), "165");
    EXPECT_EQ(flushed(*t, ProfileKeys::PlayerDiamond), "165");

    t = restart(std::move(t));
    EXPECT_EQ(t->profile().nPlayerDiamond, 165);
    EXPECT_EQ(t->profile().CurrentGameID, Global::GEME_NORMAL);
}

TEST(SavedAtOnce, ALevelUpGameBrokenOffGoesOnAtItsStage) {
    auto t = std::make_unique<test::TestWorld>();
    test::TestWorld::SetStakes(0, 300, 0, 0);
    t->Tap("StartBtn");
    ASSERT_TRUE(t->RunUntil([&] { return t->Shown("TotalResultWindow"); }, 200));
    t->Tap("TotalResultWindow/OKBtn");
    ASSERT_EQ(t->profile().CurrentGameID, Global::GEME_SUB_LEVELUP);
    const int32_t level = t->profile().nPlayerLevel;
    const int32_t coins = t->profile().nPlayerCoin;

    // A climb on the first stage, then a clean quit while the second stage's caption shows.
    t->Script({{7, 2.0f}});
    ASSERT_TRUE(t->RunUntil([&] { return t->Shown(LevelUp("stageLb/stage2")); }, 60));
    t->session().OnQuit();
    t = restart(std::move(t));
    ASSERT_EQ(t->profile().CurrentGameID, Global::GEME_SUB_LEVELUP);
    EXPECT_EQ(t->profile().nPlayerLevel, level);
    EXPECT_TRUE(t->log().Contains("resuming the level-up game at stage 2"));

    // The second stage again, and a kill (no quit) just after its ball climbs once more.
    t->Script({{16, 2.0f}});
    ASSERT_TRUE(t->RunUntil([&] { return t->Shown(LevelUp("NextNotice")); }, 60));
    t = restart(std::move(t));
    EXPECT_TRUE(t->log().Contains("resuming the level-up game at stage 3"));
    ASSERT_TRUE(t->RunUntil([&] { return t->Shown(LevelUp("stageLb/stage3")); }, 60));

    // The third stage pays 500 and the ladder is over: the next start is the normal table.
    t->Script({{5, 2.0f}});
    ASSERT_TRUE(t->RunUntil([&] { return t->Shown(LevelUp("BingoWinNotice")); }, 60));
    EXPECT_EQ(flushed(*t, ProfileKeys::PlayerCoin), std::to_string(coins + 500));
    t = restart(std::move(t));
    EXPECT_EQ(t->profile().CurrentGameID, Global::GEME_NORMAL);
    EXPECT_EQ(t->profile().nPlayerCoin, coins + 500);
    EXPECT_TRUE(t->Tappable("StartBtn"));
}

TEST(SavedAtOnce, AStoredStageOutOfRangeIsLoggedAndNotResumed) {
    test::TestWorld t(5, [](MemoryPreferenceStore& store) { store.SetInt(ProfileKeys::LevelUpStage, 9); });
    EXPECT_EQ(t.profile().CurrentGameID, Global::GEME_NORMAL);
    EXPECT_TRUE(t.log().Contains("LevelUpStage=9 is not a stage"));
}

}  // namespace
}  // namespace eggspin::chance_test
