// Stakes are fixed when they are paid: from the start press until the result
// window closes, no bet button (held, tapped or called) changes a stake, and
// the round pays out on the stakes that were paid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TestWorld.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

struct Stakes : ::testing::Test {
    TestWorld t;

    void SetUp() override {
        t.Run(1);
        t.selector().goSugoroku();
        t.Run(1);
        ASSERT_EQ(t.selector().nSubMainGameID, Global::GEME_SUGOROKU);
    }
    Vec2 At(const char* path) {
        const Vec3 p = t.Find(path)->WorldPosition();
        return {p.x, p.y};
    }
};

// A hold on +100 across the start press, whether the press comes from the key or from a
// second finger (the button's own handler): the repeats stop at the payment.
struct StartDuringHold {
    const char* name;
    void (*start)(TestWorld&);
};

void PrintTo(const StartDuringHold& c, std::ostream* os) { *os << c.name; }

struct HoldAcrossStart : Stakes, ::testing::WithParamInterface<StartDuringHold> {};

TEST_P(HoldAcrossStart, TheRepeatsStopAtThePayment) {
    TestWorld::SetStakes(0, 10, 0, 0);
    const int32_t coins = t.profile().nPlayerCoin;
    t.world().InputState().PointerDown(At("BetWindow/BetLastUpBtn"));
    t.Run(0.75);  // repeats from half a second on
    ASSERT_GT(CurrentRound().nSugorokuBet, 110) << "the hold repeats before the start";
    GetParam().start(t);
    const int32_t paid = coins - t.profile().nPlayerCoin;
    EXPECT_EQ(paid, CurrentRound().nSugorokuBet);
    t.Run(3);
    EXPECT_EQ(CurrentRound().nSugorokuBet, paid) << "the hold went on raising the stake after it was paid";
    t.world().InputState().PointerUp(At("BetWindow/BetLastUpBtn"));
    ASSERT_TRUE(t.RunUntil(
        [&] {
            EXPECT_EQ(CurrentRound().nSugorokuBet, paid);
            return t.Shown("TotalResultWindow");
        },
        200));
    EXPECT_EQ(t.Text("TotalResultWindow/Total/Bet"), std::to_string(paid));
}

INSTANTIATE_TEST_SUITE_P(Stakes, HoldAcrossStart,
                         ::testing::Values(StartDuringHold{"key",
                                                           [](TestWorld& w) {
                                                               w.world().InputState().KeyDown(Key::Start);
                                                               w.Frame();
                                                           }},
                                           StartDuringHold{"handler",
                                                           [](TestWorld& w) { w.controller().onClickStartBtn(); }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Stakes, BetButtonsAreInertInEveryPhaseOfTheRound) {
    TestWorld::SetStakes(20, 30, 0, 0);  // a BingoLand stake: the round has a think time
    const int32_t coins = t.profile().nPlayerCoin;
    t.Tap("StartBtn");
    ASSERT_EQ(t.profile().nPlayerCoin, coins - 50);
    const std::pair<const char*, std::function<bool()>> phases[] = {
        {"start sequence", [] { return true; }},
        {"side games started", [] { return CurrentRound().nLunchedBalls >= 1; }},
        {"first wave", [] { return CurrentRound().nCurrentBallIndex >= 1; }},
        {"think time", [] { return CurrentRound().nCurrentBallIndex >= 3; }},
        {"later waves", [] { return CurrentRound().nCurrentBallIndex >= 5; }},
        {"finish", [] { return CurrentRound().nCurrentBallIndex >= 8; }},
        {"result window", [&] { return t.Shown("TotalResultWindow"); }},
    };
    const char* buttons[] = {"BetWindow/BetUpBtn", "BetWindow/BetDownBtn", "BetWindow/BetLastUpBtn",
                             "BetWindow/BetLastDownBtn"};
    for (const auto& [phase, reached] : phases) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(t.RunUntil(reached, 200));
        for (const char* button : buttons) {
            // Where the button sits on screen, and its handlers called straight.
            t.world().InputState().PointerDown(At(button));
            t.Run(0.7);
            t.world().InputState().PointerUp(At(button));
            t.Frame();
        }
        // The list's other games in front: their stakes are fixed as well.
        for (void (NormalGameManager::*go)() : {&NormalGameManager::goBingoLand, &NormalGameManager::goRockCrush,
                                                &NormalGameManager::goColorBlast, &NormalGameManager::goSugoroku}) {
            (t.selector().*go)();
            t.Frame();
            if (t.selector().nSubMainGameID == Global::GEME_SUGOROKU) continue;
            for (const char* button : buttons) {
                t.world().InputState().PointerDown(At(button));
                t.world().InputState().PointerUp(At(button));
                t.Frame();
            }
            t.controller().onClickBetLastUpBtn();
        }
        G& c = t.controller();
        c.onClickBetUpBtn();
        c.onClickBetLastDownBtn();
        c.onPressBetLastUpBtn();
        t.Run(0.7);
        c.onReleaseBetLastUpBtn();
        EXPECT_EQ(CurrentRound().nBingoLandBet, 20);
        EXPECT_EQ(CurrentRound().nSugorokuBet, 30);
        EXPECT_EQ(CurrentRound().nRockCrushBet + CurrentRound().nColorBlastBet, 0);
        EXPECT_EQ(t.selector().nSubMainGameID, Global::GEME_SUGOROKU);
    }
    EXPECT_EQ(t.Text("TotalResultWindow/Total/Bet"), "50");
    t.Tap("TotalResultWindow/OKBtn");
    t.Run(1);
    // Closed, the table takes stakes again.
    t.Tap("BetWindow/BetUpBtn");
    EXPECT_EQ(CurrentRound().nSugorokuBet, 40);
}

}  // namespace
}  // namespace eggspin
