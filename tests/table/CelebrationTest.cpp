// Wins are celebrated without changing what is paid: the result window counts
// up to the exact total, the header holds the old coins until the flying coins
// land on it, a big win gets its moment, and a video's reward shows as "+50".
#include <gtest/gtest.h>

#include "effects/CountingLabel.h"
#include "sidegames/SideGameTable.h"
#include "platform/Haptics.h"
#include "effects/WinCelebration.h"
#include "platform/ParticleSystem.h"
#include "support/TestWorld.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;
using test::TestWorld;

int64_t Shown(const Label* l) { return std::stoll(l->ShownText()); }

struct Celebration : ::testing::Test {
    TestWorld t;
    WinCelebration* party = nullptr;

    void SetUp() override {
        t.Frame();
        party = t.Find("Feel")->GetComponent<WinCelebration>();
        ASSERT_NE(party, nullptr);
    }
    // Plays a round staking 100 on Sugoroku, with `extra` added to its winnings, up to the result window.
    int32_t PlayToResult(int32_t extra) {
        TestWorld::SetStakes(0, 100, 0, 0);
        t.Tap("StartBtn");
        t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 8; }, 200);
        CurrentRound().nSugorokuBetResult += extra;
        t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 20);
        t.Frame();
        return CurrentRound().TotalResult();
    }
};

TEST_F(Celebration, TheTotalCountsUpToTheExactPaymentAndTheCoinsLandOnTheHeader) {
    const int32_t before = t.profile().nPlayerCoin;
    const int32_t won = PlayToResult(777);
    const int32_t paid = t.profile().nPlayerCoin - (before - 100);
    ASSERT_EQ(paid, won);
    Label* total = t.LabelAt("TotalResultWindow/Total/Win");
    Label* header = t.LabelAt("Header/Coins/Value");
    EXPECT_EQ(total->text, std::to_string(paid)) << "the truth is there from the start";
    EXPECT_EQ(header->text, std::to_string(before - 100 + paid));

    t.Run(0.3);
    EXPECT_GT(Shown(total), 0);
    EXPECT_LT(Shown(total), paid) << "mid-way it is still counting";
    EXPECT_EQ(Shown(header), before - 100) << "the header waits for the coins";

    bool sawFlyer = false;
    int64_t lastHeader = Shown(header);
    bool headerOnlyRose = true;
    t.RunUntil(
        [&] {
            sawFlyer = sawFlyer || t.Shown("Feel/Flyers/Piece0");
            headerOnlyRose = headerOnlyRose && Shown(header) >= lastHeader;
            lastHeader = Shown(header);
            return !party->Celebrating();
        },
        10);
    EXPECT_TRUE(sawFlyer) << "no coin flew";
    EXPECT_TRUE(headerOnlyRose);
    EXPECT_EQ(total->ShownText(), std::to_string(paid)) << "the count-up ends on the total paid";
    EXPECT_EQ(header->ShownText(), std::to_string(before - 100 + paid)) << "the header ends on the coins owned";
    EXPECT_FALSE(t.Shown("Feel/Flyers/Piece0"));
}

TEST_F(Celebration, ClosingTheWindowEarlyShowsTheTrueAmountsAtOnce) {
    PlayToResult(3000);
    t.Run(0.2);
    t.Tap("TotalResultWindow/OKBtn");
    t.Frame();
    Label* header = t.LabelAt("Header/Coins/Value");
    Label* diamonds = t.LabelAt("Header/Diamonds/Value");
    EXPECT_EQ(header->ShownText(), header->text);
    EXPECT_EQ(diamonds->ShownText(), diamonds->text);
    EXPECT_FALSE(party->Celebrating());
}

TEST_F(Celebration, BigWinsGetAMomentScaledByTheWin) {
    // Tiers against the stake, and a large amount is big whatever was staked.
    const std::tuple<int64_t, int64_t, int> tiers[] = {
        {0, 100, 0}, {150, 100, 0}, {300, 100, 1}, {900, 100, 2}, {2500, 100, 3}, {6000, 1000, 2},
    };
    for (const auto& [won, stake, tier] : tiers) EXPECT_EQ(WinCelebration::BigWinTier(won, stake), tier) << won;

    PlayToResult(2500);
    t.RunUntil([&] { return party->Moments() > 0; }, 5);
    EXPECT_EQ(party->LastTier(), 3);
    EXPECT_TRUE(t.Shown("Feel/Flash")) << "the lights flash";
    EXPECT_TRUE(t.Find("Feel/Burst")->GetComponent<ParticleSystem>()->IsPlaying());
    ASSERT_FALSE(t.haptics().played.empty());
    EXPECT_EQ(t.haptics().played.back(), std::vector<int>(std::begin(Haptics::kBigWin), std::end(Haptics::kBigWin)))
        << "a phone feels it";
}

// A round that won an egg is a moment even without a big coin win; a tap ends the count at once.
TEST_F(Celebration, EggsAreAMomentAndATapSkipsToTheEnd) {
    TestWorld::SetStakes(0, 100, 0, 0);
    t.Tap("StartBtn");
    t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 8; }, 200);
    t.controller().sideTables[1]->nGetEggs = {Global::EGG_WHITE, -1};
    CurrentRound().nSugorokuBetResult += 150;
    t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 20);
    t.Frame();
    Label* total = t.LabelAt("TotalResultWindow/Total/Win");
    ASSERT_TRUE(total->shown) << "counting";
    const Vec2 beside = t.CanvasPoint(t.Find("TotalResultWindow/Total")) + Vec2{0, 60};
    t.world().InputState().PointerDown(beside);
    t.Frame();
    t.world().InputState().PointerUp(beside);
    t.Frame();
    EXPECT_FALSE(total->shown) << "the tap shows the total at once";
    EXPECT_FALSE(party->Celebrating());
    EXPECT_EQ(t.LabelAt("Header/Coins/Value")->ShownText(), t.LabelAt("Header/Coins/Value")->text);
    EXPECT_EQ(party->LastTier(), 1);
    EXPECT_EQ(t.Text("Feel/Banner"), "EGG WON!");
    EXPECT_TRUE(t.Shown("TotalResultWindow")) << "the window stays for OK";
}

// Every game's egg gets its title, also when the coins won make a big win of their own: the coin
// title comes first and the egg's follows it.
TEST(CelebrationOfEggs, AnEggWonByAnyGameIsToldBesideABigCoinWin) {
    const char* games[] = {"BingoLand", "Sugoroku", "RockCrush", "ColorBlast"};
    for (int g = 0; g < 4; ++g) {
        TestWorld t;
        t.Frame();
        auto* party = t.Find("Feel")->GetComponent<WinCelebration>();
        TestWorld::SetStakes(0, 100, 0, 0);
        t.Tap("StartBtn");
        t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 8; }, 200);
        t.controller().sideTables[size_t(g)]->nGetEggs = {Global::EGG_SILVER, Global::EGG_NONE};
        CurrentRound().nSugorokuBetResult += 400;
        t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 20);
        std::vector<std::string> titles;
        t.RunUntil(
            [&] {
                if (t.Shown("Feel/Banner") && (titles.empty() || titles.back() != t.Text("Feel/Banner")))
                    titles.push_back(t.Text("Feel/Banner"));
                return !party->Celebrating() && !t.Shown("Feel/Banner") && !titles.empty();
            },
            15);
        std::string seen;
        for (const std::string& title : titles) seen += " \"" + title + "\"";
        ASSERT_EQ(titles.size(), 2u) << games[g] << ":" << seen;
        EXPECT_NE(titles[0], "EGG WON!") << games[g] << ": the coins' title comes first";
        EXPECT_EQ(titles[1], "EGG WON!") << games[g];
    }
}

// Reduce motion: the win is paid and shown the same, but nothing flies and no sparks burst.
TEST_F(Celebration, CalmMotionShowsTheWinWithoutFlightsOrSparks) {
    t.profile().reduceMotion = true;
    const int32_t won = PlayToResult(2500);
    bool sawFlyer = false;
    t.RunUntil(
        [&] {
            sawFlyer = sawFlyer || t.Shown("Feel/Flyers/Piece0");
            return party->Moments() > 0 && !party->Celebrating();
        },
        10);
    EXPECT_FALSE(sawFlyer);
    EXPECT_FALSE(t.Find("Feel/Burst")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_EQ(t.LabelAt("TotalResultWindow/Total/Win")->ShownText(), std::to_string(won));
}

// Every press is felt on a phone, unless the player turned vibration off.
TEST(TouchFeel, APressIsFeltOnlyWithVibrationOn) {
    TestWorld t;
    t.Frame();
    t.Tap("Header/MenuBtn");
    const size_t felt = t.haptics().played.size();
    EXPECT_GE(felt, 1u);
    t.profile().bVibration = 0;
    t.Tap("MenuWindow/OKBtn");
    EXPECT_EQ(t.haptics().played.size(), felt);
}

}  // namespace
}  // namespace eggspin
