// The diamond game through the real controller and scene: the entry price, the
// taps with their draws set by the test, empty bubbles and the rising price to
// go on, giving up, and taking the pot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "chance/ChanceWorld.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "core/ProfileKeys.h"

namespace eggspin::chance_test {
namespace {

using D = DiamonGameUIManager;

std::string At(std::string_view path) { return "SubGames/DiamondGame/" + std::string(path); }
std::string Bubble(int n, std::string_view part = "initBG") {
    return At("BubbleSet/" + std::to_string(n) + "/" + std::string(part));
}

// What one tap is set to reveal: the draws behind it, in the order the game takes them.
struct Reveal {
    int32_t b;      // 0..3
    int32_t d;      // 1..100, drawn from the second tap on when b != 3
    int32_t prize;  // 1..100, the prize draw (none for an empty bubble)
};

class DiamondGame {
public:
    explicit DiamondGame(int32_t diamonds = 200, int32_t coins = 1000) {
        t.profile().nPlayerDiamond = diamonds;
        t.profile().nPlayerCoin = coins;
        t.Frame();
    }

    test::TestWorld t;
    QueuedDraws draws;

    D& game() { return *t.controller().SubGames[Global::GEME_SUB_DIAMOND]->GetComponent<D>(); }
    int32_t currentGame() { return t.profile().CurrentGameID; }

    void Open() { t.Tap("DiamondGameBtn"); }
    void Play() {
        Open();
        t.Tap(At("ruleWindow/PlayBtn"));
    }
    // Taps a bubble with its draws set, and waits for it to settle (2 s).
    void Tap(int bubble, Reveal r, bool first) {
        draws.Next(0, r.b);
        if (!first && r.b != 3) draws.Next(1, r.d);
        if (first || r.b != 3) draws.Next(1, r.prize);
        t.Tap(Bubble(bubble));
        t.Run(2.05);
        EXPECT_EQ(draws.Left(), 0u);
    }
};

TEST(Diamond, TheRulesWindowCanBeLeftWithoutPaying) {
    DiamondGame g;
    g.Open();
    ASSERT_EQ(g.currentGame(), Global::GEME_SUB_DIAMOND);
    g.t.Tap(At("ruleWindow/CloseBtn"));
    EXPECT_EQ(g.currentGame(), Global::GEME_NORMAL);
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 200);
    EXPECT_TRUE(g.t.Tappable("StartBtn"));
    EXPECT_TRUE(g.t.Tappable("DiamondGameBtn"));
    EXPECT_EQ(g.t.store().Flushed().at(std::string(ProfileKeys::PlayerDiamond)), "200");
}

TEST(Diamond, PlayingCostsTwentyDiamondsAndOpensTheBubbles) {
    DiamondGame g;
    g.Open();
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_DIAMOND);
    EXPECT_EQ(g.t.controller().entered.diamond, 1);
    EXPECT_TRUE(g.t.Shown(At("ruleWindow")));
    EXPECT_FALSE(g.t.Shown("StartBtn"));
    EXPECT_FALSE(g.t.Shown("BingoTimePart"));
    EXPECT_FALSE(g.t.Shown("BetWindow"));
    EXPECT_FALSE(g.t.Tappable("DiamondGameBtn"));
    EXPECT_FALSE(g.t.Shown("CoinAdvertisePart"));
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 200);

    g.t.Tap(At("ruleWindow/PlayBtn"));
    EXPECT_FALSE(g.t.Shown(At("ruleWindow")));
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 180);
    EXPECT_EQ(g.t.Text("Header/Diamonds/Value"), "180");
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(g.t.Tappable(Bubble(n))) << n;
    EXPECT_TRUE(g.t.Shown(At("FirstNotice")));
    EXPECT_TRUE(g.t.Shown(At("RequiredNotice")));
    EXPECT_FALSE(g.t.Shown(At("GetPart")));
    EXPECT_FALSE(g.t.Shown(At("GiveUpBtn1")));
}

TEST(Diamond, TooFewDiamondsShowTheAlertAndCloseWithNothingCharged) {
    DiamondGame g(19, 9);
    g.Open();
    // Short of coins as well: the coin offer opens with the button.
    EXPECT_TRUE(g.t.Shown("AdvertiseCoin"));
    g.t.controller().closeAdvertiseWindow();
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_DIAMOND);

    g.t.Tap(At("ruleWindow/PlayBtn"));  // does nothing with 19 diamonds
    EXPECT_TRUE(g.t.Shown(At("ruleWindow")));
    g.t.Run(0.9);
    EXPECT_FALSE(g.t.Shown(At("alertObj")));
    g.t.Run(0.2);
    EXPECT_TRUE(g.t.Shown(At("alertObj")));
    g.t.Run(1.8);
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_DIAMOND);
    g.t.Run(0.2);
    EXPECT_EQ(g.currentGame(), Global::GEME_NORMAL);
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 19);
    EXPECT_TRUE(g.t.Tappable("StartBtn"));
    // And again after the close.
    EXPECT_TRUE(g.t.Shown("AdvertiseCoin"));
    EXPECT_EQ(g.t.store().Flushed().at(std::string(ProfileKeys::PlayerDiamond)), "19");
}

struct TapCase {
    const char* name;
    std::vector<Reveal> taps;  // each a prize, so the game goes on
    int32_t coins, diamonds;
    std::array<int32_t, D::POT_EGG_KINDS> eggs;
    const char* lastPart;  // what the last bubble showed
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class DiamondTaps : public ::testing::TestWithParam<TapCase> {};

TEST_P(DiamondTaps, EachPrizeGoesIntoThePot) {
    const TapCase& c = GetParam();
    DiamondGame g;
    g.Play();
    for (size_t i = 0; i < c.taps.size(); ++i) {
        const int bubble = static_cast<int>(i % 4) + 1;
        // Just before the settle: the revealed part is on show.
        if (i + 1 == c.taps.size()) {
            const Reveal r = c.taps[i];
            g.draws.Next(0, r.b);
            if (i > 0 && r.b != 3) g.draws.Next(1, r.d);
            g.draws.Next(1, r.prize);
            g.t.Tap(Bubble(bubble));
            g.t.Run(1.5);
            EXPECT_TRUE(g.t.Shown(At("BubbleSet/" + std::to_string(bubble) + "/" + c.lastPart)));
            EXPECT_FALSE(g.t.Shown(Bubble(bubble)));
            g.t.Run(0.55);
        } else {
            g.Tap(bubble, c.taps[i], i == 0);
        }
    }
    EXPECT_EQ(g.game().nStep, static_cast<int32_t>(c.taps.size()) + 1);
    EXPECT_EQ(g.game().nGetCoin, c.coins);
    EXPECT_EQ(g.game().nGetDiamond, c.diamonds);
    EXPECT_EQ(g.game().nGetEgg, c.eggs);
    EXPECT_EQ(g.t.Text(At("GetPart/Coins/Value")), std::to_string(c.coins));
    EXPECT_EQ(g.t.Text(At("GetPart/Diamonds/Value")), std::to_string(c.diamonds));
    for (int k = 0; k < D::POT_EGG_KINDS; ++k)
        EXPECT_EQ(g.t.Text(At("GetPart/Egg" + std::to_string(k) + "/Value")), std::to_string(c.eggs[size_t(k)]));
    // The bubbles are closed again and the pot can be taken.
    EXPECT_TRUE(g.t.Shown(At("GetPart")));
    EXPECT_FALSE(g.t.Shown(At("FirstNotice")));
    EXPECT_TRUE(g.t.Tappable(At("GiveUpBtn1")));
    EXPECT_FALSE(g.t.Shown(At("ContinueBtn")));
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(g.t.Tappable(Bubble(n))) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Diamond, DiamondTaps,
    ::testing::Values(
        // The first tap: b 0 or 2 coins, 1 diamonds, 3 an egg; never empty.
        TapCase{"FirstTapCoins", {{0, 0, 50}}, 25, 0, {0, 0, 0, 0, 0}, "CoinPart"},
        TapCase{"FirstTapCoinsToo", {{2, 0, 100}}, 200, 0, {0, 0, 0, 0, 0}, "CoinPart"},
        TapCase{"FirstTapDiamonds", {{1, 0, 76}}, 0, 20, {0, 0, 0, 0, 0}, "DiamondPart"},
        TapCase{"FirstTapEmptyDrawIsAnEgg", {{3, 0, 91}}, 0, 0, {0, 0, 0, 0, 1}, "Egg"},
        // Later taps: d up to 60 coins, up to 95 diamonds, above an egg.
        TapCase{"LaterCoinsAddUp", {{0, 0, 51}, {0, 60, 81}}, 150, 0, {0, 0, 0, 0, 0}, "CoinPart"},
        TapCase{"LaterDiamonds", {{0, 0, 1}, {2, 61, 91}, {1, 95, 51}}, 25, 40, {0, 0, 0, 0, 0}, "DiamondPart"},
        TapCase{"LaterEggs", {{3, 0, 25}, {0, 96, 26}, {1, 100, 75}, {2, 99, 90}}, 0, 0, {1, 1, 1, 1, 0}, "Egg"}),
    [](const ::testing::TestParamInfo<TapCase>& c) { return std::string(c.param.name); });

TEST(Diamond, EmptyBubblesAskTwentyThenThirtyFiveThenFifty) {
    DiamondGame g;
    g.Play();
    g.Tap(1, {0, 0, 1}, true);  // 25 coins
    for (int32_t price : {20, 35, 50}) {
        const int32_t before = g.t.profile().nPlayerDiamond;
        g.Tap(2, {3, 0, 0}, false);
        EXPECT_TRUE(g.t.Shown(At("BubbleSet/2/Failed")));
        EXPECT_EQ(g.t.Text(At("ContinueBtn/Circle/Value")), std::to_string(price));
        EXPECT_TRUE(g.t.Tappable(At("ContinueBtn")));
        EXPECT_TRUE(g.t.Tappable(At("GiveUpBtn")));
        EXPECT_FALSE(g.t.Shown(At("GiveUpBtn1")));
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(g.t.Tappable(Bubble(n))) << n;
        g.t.Tap(At("ContinueBtn"));
        EXPECT_EQ(g.t.profile().nPlayerDiamond, before - price);
        EXPECT_FALSE(g.t.Shown(At("ContinueBtn")));
        EXPECT_TRUE(g.t.Tappable(At("GiveUpBtn1")));
        EXPECT_TRUE(g.t.Tappable(Bubble(2)));
    }
    // Going on does not count as a step: the pot is still the first prize.
    EXPECT_EQ(g.game().nStep, 2);
    EXPECT_EQ(g.game().nGetCoin, 25);
}

TEST(Diamond, TooFewDiamondsToGoOnLeaveOnlyGivingUpAndThePotIsLost) {
    DiamondGame g(30);
    g.Play();                    // 10 left
    g.Tap(1, {1, 0, 1}, true);   // 5 diamonds in the pot
    g.Tap(3, {3, 0, 0}, false);  // empty: 20 to go on
    g.t.Tap(At("ContinueBtn"));
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 10);
    EXPECT_TRUE(g.t.Shown(At("ContinueBtn")));
    EXPECT_FALSE(g.t.Tappable(At("ContinueBtn")));

    g.t.Tap(At("GiveUpBtn"));
    EXPECT_TRUE(g.t.Shown(At("GiveUpNotice")));
    EXPECT_FALSE(g.t.Tappable(At("GiveUpBtn")));
    g.t.Tap(At("GiveUpNotice/CloseBtn"));
    EXPECT_FALSE(g.t.Shown(At("GiveUpNotice")));
    EXPECT_TRUE(g.t.Tappable(At("GiveUpBtn")));

    g.t.Tap(At("GiveUpBtn"));
    g.t.Tap(At("GiveUpNotice/GiveUpBtn"));
    EXPECT_EQ(g.currentGame(), Global::GEME_NORMAL);
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 10);  // nothing paid, nothing refunded
    EXPECT_EQ(g.t.store().Flushed().at(std::string(ProfileKeys::PlayerDiamond)), "10");
    EXPECT_TRUE(g.t.Tappable("StartBtn"));
    EXPECT_TRUE(g.t.Tappable("DiamondGameBtn"));
}

TEST(Diamond, TakingThePotPaysItAllWithEggsInKindOrder) {
    DiamondGame g(100, 500);
    g.t.profile().nPlayerGetEggs = EggSlots({Global::EGG_BROWN});
    g.Play();                       // 80 diamonds
    g.Tap(1, {3, 0, 91}, true);     // a rainbow egg first
    g.Tap(2, {0, 96, 60}, false);   // a silver egg
    g.Tap(3, {0, 1, 96}, false);    // 200 coins
    g.Tap(4, {1, 70, 100}, false);  // 30 diamonds
    g.Tap(1, {2, 100, 51}, false);  // another silver egg

    g.t.Tap(At("GiveUpBtn1"));
    EXPECT_TRUE(g.t.Shown(At("GetNotic")));
    EXPECT_FALSE(g.t.Tappable(At("GiveUpBtn1")));
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(g.t.Tappable(Bubble(n))) << n;
    EXPECT_EQ(g.t.profile().nPlayerCoin, 700);
    EXPECT_EQ(g.t.profile().nPlayerDiamond, 110);
    EXPECT_EQ(g.t.profile().nPlayerGetEggs,
              EggSlots({Global::EGG_BROWN, Global::EGG_SILVER, Global::EGG_SILVER, Global::EGG_Lv1}));

    g.t.Run(1.9);
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_DIAMOND);
    g.t.Run(0.2);
    EXPECT_EQ(g.currentGame(), Global::GEME_NORMAL);
    EXPECT_EQ(g.t.Text("Header/Coins/Value"), "700");
    EXPECT_EQ(g.t.Text("Header/Diamonds/Value"), "110");
    EXPECT_EQ(g.t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin)), "700");
    EXPECT_TRUE(g.t.Shown("EggTray/Egg4/Egg"));
    EXPECT_FALSE(g.t.Shown("EggTray/Egg5/Egg"));
}

TEST(Diamond, ThePotCannotBeTakenWhileABubbleBursts) {
    DiamondGame g;
    g.Play();
    g.Tap(1, {0, 0, 1}, true);  // 25 coins
    g.draws.Next(0, 0);
    g.draws.Next(1, 1);
    g.draws.Next(1, 1);
    g.t.Tap(Bubble(2));
    EXPECT_FALSE(g.t.Tappable(At("GiveUpBtn1")));
    g.t.Run(2.05);
    EXPECT_TRUE(g.t.Tappable(At("GiveUpBtn1")));
    g.t.Tap(At("GiveUpBtn1"));
    EXPECT_EQ(g.t.profile().nPlayerCoin, 1050);
}

TEST(Diamond, APotThatFillsTheTrayLeadsIntoTheEggChance) {
    DiamondGame g;
    g.t.profile().nPlayerGetEggs = EggSlots({0, 1, 2, 3});
    g.Play();
    g.Tap(1, {3, 0, 30}, true);  // a brown egg
    g.t.Tap(At("GiveUpBtn1"));
    g.t.Run(2.1);
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_EGGCHANCE);
    EXPECT_EQ(g.t.controller().entered.eggChance, 1);
    EXPECT_EQ(g.t.profile().nPlayerGetEggs[4], Global::EGG_BROWN);
}

}  // namespace
}  // namespace eggspin::chance_test
