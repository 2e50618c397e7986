// The keys do what their buttons do, when and only when a finger could press them.
#include <gtest/gtest.h>

#include "sidegames/bingoland/BingoLandUIManager.h"
#include "support/TestWorld.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

struct Keys : ::testing::Test {
    TestWorld t;

    void Key(eggspin::Key key) {
        t.world().InputState().KeyDown(key);
        t.Frame();
        t.Run(0.7);  // the list glides the new game to the front
    }
    int32_t Front() { return t.selector().nSubMainGameID; }
};

TEST_F(Keys, ArrowsWalkTheSideGameRingBothWaysAlsoDuringARound) {
    t.Run(1);
    ASSERT_EQ(Front(), Global::GEME_BINGOLAND);
    Key(Key::Right);
    EXPECT_EQ(Front(), Global::GEME_SUGOROKU);
    Key(Key::Right);
    EXPECT_EQ(Front(), Global::GEME_COLORBLAST);
    Key(Key::Left);
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_EQ(Front(), Global::GEME_ROCKCRUSH);

    TestWorld::SetStakes(10, 0, 0, 0);
    Key(Key::Start);
    ASSERT_TRUE(t.controller().isStartGame);
    Key(Key::Right);
    EXPECT_EQ(Front(), Global::GEME_BINGOLAND) << "the on-screen arrows work in a round, so the keys do too";
}

TEST_F(Keys, TheMenuStopsTimeAndHoldsBackEveryOtherKey) {
    t.Run(1);
    TestWorld::SetStakes(10, 0, 0, 0);
    Key(Key::Menu);
    ASSERT_TRUE(t.Shown("MenuWindow"));
    EXPECT_EQ(t.world().TimeScale(), 0);
    Key(Key::Start);
    Key(Key::Right);
    EXPECT_FALSE(t.controller().isStartGame);
    EXPECT_EQ(Front(), Global::GEME_BINGOLAND);
    Key(Key::Menu);
    EXPECT_FALSE(t.Shown("MenuWindow"));
    EXPECT_EQ(t.world().TimeScale(), 1);
    Key(Key::Start);
    EXPECT_TRUE(t.controller().isStartGame);
    EXPECT_EQ(t.profile().nPlayerCoin, 990);
}

// The key that closes the help window is spent on it: Space there must not also start
// a round and take the stake, nor H open the window again.
TEST_F(Keys, TheKeyThatClosesTheHelpDoesNothingElse) {
    t.Run(1);
    TestWorld::SetStakes(10, 0, 0, 0);
    for (eggspin::Key closer : {Key::Start, Key::Help, Key::Right}) {
        Key(Key::Help);
        ASSERT_TRUE(t.Shown("Help/HelpPart"));
        Key(closer);
        EXPECT_FALSE(t.Shown("Help/HelpPart"));
        EXPECT_FALSE(t.controller().isStartGame);
        EXPECT_EQ(Front(), Global::GEME_BINGOLAND);
    }
    EXPECT_EQ(t.profile().nPlayerCoin, 1000);
}

// While the balls roll the table's help is put away; the "?" beside the front game's name still
// opens its rules by a tap, in the think time too while BingoLand's corners turn beside it, and
// so H opens them.
TEST_F(Keys, HOpensTheFrontGamesRulesWhileTheTablesHelpIsAway) {
    t.Run(1);
    TestWorld::SetStakes(10, 0, 0, 0);
    Key(Key::Start);
    ASSERT_TRUE(t.controller().isStartGame);
    auto* bingoLand = dynamic_cast<BingoLandUIManager*>(t.controller().sideTables[0]);
    ASSERT_NE(bingoLand, nullptr);
    for (const bool thinking : {false, true}) {
        if (thinking) {
            ASSERT_TRUE(t.RunUntil([&] { return bingoLand->isThinking(); }, 120));
        }
        ASSERT_FALSE(t.Shown("HelpButton"));
        Key(Key::Help);
        EXPECT_FALSE(t.Shown("Help/HelpPart"));
        const SceneObject* rules = t.world().FindByName("BingoLand_RuleWindow");  // found when shown
        ASSERT_NE(rules, nullptr) << (thinking ? "in the think time" : "in the waves");
        Key(Key::Menu);
        EXPECT_FALSE(rules->activeInHierarchy()) << "Escape closes it, as its close button does";
        EXPECT_FALSE(t.Shown("MenuWindow"));
    }
}

// A rule window covers the table: no key reaches a button under it, as no finger does.
TEST_F(Keys, KeysDoNotReachButtonsUnderARuleWindow) {
    t.Run(1);
    TestWorld::SetStakes(10, 0, 0, 0);
    t.selector().onClickRuleWindow();
    t.Frame();
    Key(Key::Start);
    Key(Key::Right);
    EXPECT_FALSE(t.controller().isStartGame);
    EXPECT_EQ(Front(), Global::GEME_BINGOLAND);
    t.selector().onCloseRuleWindow();
    Key(Key::Right);
    EXPECT_EQ(Front(), Global::GEME_SUGOROKU);
}

TEST_F(Keys, ShortcutsActOnlyWhereTheButtonCouldBePressed) {
    t.world().InputState().KeyDown(Key::Speed);
    t.Frame();
    EXPECT_EQ(t.world().TimeScale(), 1.0f) << "no fast mode while betting";
    t.world().InputState().KeyDown(Key::Start);
    t.Frame();
    EXPECT_TRUE(t.Shown("BettingError")) << "start with no stake";
    test::TestWorld::SetStakes(0, 10, 0, 0);
    t.Run(0.2);
    // The popup takes the next key to close, and that key does nothing else.
    t.world().InputState().KeyDown(Key::Start);
    t.Frame();
    EXPECT_FALSE(t.Shown("BettingError"));
    EXPECT_FALSE(t.controller().isStartGame);
    t.world().InputState().KeyDown(Key::Start);
    t.Frame();
    EXPECT_TRUE(t.controller().isStartGame);
    t.world().InputState().KeyDown(Key::Menu);
    t.Frame();
    EXPECT_TRUE(t.Shown("MenuWindow"));
    EXPECT_EQ(t.world().TimeScale(), 0.0f);
    t.world().InputState().KeyDown(Key::Menu);
    t.Frame();
    EXPECT_FALSE(t.Shown("MenuWindow"));
    EXPECT_EQ(t.world().TimeScale(), 1.0f);
}


TEST_F(Keys, AWholeRoundPlaysByKeysAlone) {
    t.Run(1);
    Key(Key::Right);  // Sugoroku to the front
    Key(Key::Up);
    Key(Key::Up);
    Key(Key::Down);
    ASSERT_EQ(t.round().nSugorokuBet, 10);
    Key(Key::Down);
    Key(Key::Down);  // below 0 wraps to the top, as the button does
    EXPECT_GT(t.round().nSugorokuBet, 0);
    Key(Key::Up);
    EXPECT_EQ(t.round().nSugorokuBet, 0) << "past the top wraps to 0";
    Key(Key::Up);
    Key(Key::Start);
    ASSERT_TRUE(t.controller().isStartGame);
    EXPECT_EQ(t.profile().nPlayerCoin, 990);
    // Up and down change nothing while the balls roll: the bet buttons are away.
    Key(Key::Up);
    EXPECT_EQ(t.round().nSugorokuBet, 10);
    ASSERT_TRUE(t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200));
    t.Run(3);
    Key(Key::Start);  // the result window's OK
    ASSERT_TRUE(t.RunUntil([&] { return !t.Shown("TotalResultWindow") && t.Shown("StartBtn"); }, 10));
    EXPECT_FALSE(t.controller().isStartGame);
}

}  // namespace
}  // namespace eggspin
