// The bingo chance through the real controller and scene: entry from the
// bingo-time button, the ball waves, marks and reaches, line counts and their
// prizes, the offer's five extra balls, the countdown reset and the jackpot at
// eight lines. Landings are scripted by card position: the card is the one the
// game dealt.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "chance/ChanceWorld.h"
#include "chance/bingochance/BingoChanceDoor.h"
#include "chance/bingochance/BingoChanceEngine.h"
#include "chance/bingochance/BingoChanceManager.h"
#include "chance/jackpot/JackPotUIManager.h"
#include "core/ProfileKeys.h"
#include "platform/AudioSource.h"

namespace eggspin::chance_test {
namespace {

using B = BingoChanceManager;
using E = BingoChanceEngine;

constexpr int kOff = -1;  // a landing on a number that is not on the card
constexpr float kLandingDelay = 1.5f;

std::string At(std::string_view path) { return "SubGames/BingoChanceGame/" + std::string(path); }
std::string Cell(int i, std::string_view part) {
    return At("Card/NumberObjSet/Cell" + std::to_string(i) + "/" + std::string(part));
}

class BingoChanceGame {
public:
    BingoChanceGame() {
        // The countdown has run out: the next tick enables the button.
        t.profile().nBingoTime = 0;
        t.Run(1.1);
    }

    test::TestWorld t;

    B& table() { return *t.controller().SubGames[Global::GEME_BINGOCHANCE]->GetComponent<B>(); }
    int32_t currentGame() { return t.profile().CurrentGameID; }

    void Enter() {
        t.Tap("BingoTimePart/BingoTimeBtn");
        ASSERT_EQ(currentGame(), Global::GEME_BINGOCHANCE);
    }

    int32_t NumberOfCell(int i) { return table().engine.NumberMap(i / 3, i % 3); }
    std::vector<int32_t> OffCard() {
        std::vector<int32_t> off;
        for (int32_t n = 1; n <= 25; ++n)
            if (!table().engine.getNumberPos(n).Found()) off.push_back(n);
        return off;
    }
    // Scripts `count` landings: the given card cells first (kOff for a number off the card), then off-card numbers.
    void Script(const std::vector<int>& cells, int count) {
        const std::vector<int32_t> off = OffCard();
        for (int k = 0; k < count; ++k) {
            const int cell = k < static_cast<int>(cells.size()) ? cells[size_t(k)] : kOff;
            const int32_t number = cell == kOff ? off[size_t(k) % off.size()] : NumberOfCell(cell);
            t.Script({{number, kLandingDelay}});
        }
    }

    bool RunToOffer() {
        return t.RunUntil([&] { return t.Shown("AdvertiseBingochance"); }, 200);
    }
    // The offer paid its reward and the video closed, as the advertising flow ends it.
    void PayOffer() {
        t.controller().isEndAdvertise = true;
        Hide(t.controller().AdvertiseBingochance);
        t.controller().bingoChanceDoor->ShootBallBingoChanceLogic2();
    }
    bool RunToTable() {
        return t.RunUntil([&] { return currentGame() == Global::GEME_NORMAL; }, 60);
    }
};

TEST(BingoChance, TheBingoTimeButtonDealsACardAndStartsTheBalls) {
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    ASSERT_TRUE(t.Tappable("BingoTimePart/BingoTimeBtn"));
    g.Enter();
    const double entered = t.world().Now();
    G& c = t.controller();

    EXPECT_EQ(c.entered.bingoChance, 1);
    EXPECT_EQ(t.profile().nBingoTime, Global::BINGO_TIME_MAX);
    EXPECT_TRUE(t.Shown("SubGames/BingoChanceGame"));
    EXPECT_FALSE(t.Shown("SubGames/NormalGame"));
    for (const char* hidden : {"BingoTimePart", "HelpButton", "StartBtn", "BetWindow", "BetResultWindow"})
        EXPECT_FALSE(t.Shown(hidden)) << hidden;
    EXPECT_FALSE(t.Tappable("DiamondGameBtn"));
    EXPECT_EQ(t.Text(At("SidePanel/Balls/Target")), "/ 25 balls");
    EXPECT_EQ(c.bgAudioSource->clip, c.bingochance_ac_Startbg);

    // The card shows the dealt numbers; the disk lights them blue.
    std::vector<int32_t> shown;
    for (int i = 0; i < B::CARD_CELLS; ++i) {
        if (i == B::CENTRE_CELL) continue;
        EXPECT_EQ(t.Text(Cell(i, "Number")), std::to_string(g.NumberOfCell(i))) << i;
        EXPECT_TRUE(t.Shown(Cell(i, "Number")));
        EXPECT_FALSE(t.Shown(Cell(i, "Star")));
        EXPECT_EQ(PanelMaterial(c, g.NumberOfCell(i)), c.BluePanelMaterial);
        shown.push_back(g.NumberOfCell(i));
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()), shown.end());
    EXPECT_TRUE(t.Shown(Cell(B::CENTRE_CELL, "Star")));
    EXPECT_FALSE(t.Shown(Cell(B::CENTRE_CELL, "Number")));
    for (int32_t n : g.OffCard()) EXPECT_EQ(PanelMaterial(c, n), c.NormalPanelMaterial) << n;

    t.Run(3.05);
    EXPECT_TRUE(t.Shown(At("StartTextSprite")));
    EXPECT_EQ(c.effAudioSource->LastOneShot(), c.bingochance_ac_starteff);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 1; }, 10));
    EXPECT_NEAR(t.world().Now() - entered, 5.2, 0.05);
    EXPECT_FALSE(t.Shown(At("StartTextSprite")));
    t.Run(6.9 - (t.world().Now() - entered) + 0.05);
    EXPECT_EQ(c.bgAudioSource->clip, c.bingochance_ac_bg);
}

TEST(BingoChance, WavesFollowTheLandingCountAndTheOfferFollowsTheTwentyFifthBall) {
    BingoChanceGame g;
    g.Enter();
    g.Script({}, 25);
    std::vector<double> launches, landings;
    ASSERT_TRUE(g.t.RunUntil(
        [&] {
            while (static_cast<int>(launches.size()) < CurrentRound().nLunchedBalls)
                launches.push_back(g.t.world().Now());
            while (static_cast<int>(landings.size()) < CurrentRound().nCurrentBallIndex)
                landings.push_back(g.t.world().Now());
            return g.t.Shown("AdvertiseBingochance");
        },
        200));
    ASSERT_EQ(launches.size(), 25u);
    ASSERT_EQ(landings.size(), 25u);
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(launches[size_t(k)] - launches[0], 2.0 * k, 0.05) << k;
    for (int wave = 1; wave < 5; ++wave)
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(launches[size_t(5 * wave + k)] - landings[size_t(5 * wave - 1)], 3.0 + 2.0 * k, 0.05)
                << wave << "/" << k;
    EXPECT_NEAR(g.t.world().Now() - landings[24], 4.7, 0.05);
    EXPECT_EQ(g.t.controller().advert_state, Global::AD_BINGO_CHANCE);
    EXPECT_EQ(g.t.Text(At("SidePanel/Balls/Count")), "25");
    g.t.Run(20);
    EXPECT_EQ(CurrentRound().nLunchedBalls, 25);  // no ball until the offer is answered
}

TEST(BingoChance, MarksAndReachesFollowTheLandedNumbers) {
    BingoChanceGame g;
    G& c = g.t.controller();
    g.Enter();
    g.Script({0, 1}, 2);
    ASSERT_TRUE(g.t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 2; }, 30));
    for (int i : {0, 1}) {
        EXPECT_TRUE(g.t.Shown(Cell(i, "Star"))) << i;
        EXPECT_FALSE(g.t.Shown(Cell(i, "Number"))) << i;
        EXPECT_EQ(PanelMaterial(c, g.NumberOfCell(i)), c.RedPanelMaterial) << i;
    }
    // One more mark would complete row 0, the middle column or the main diagonal.
    for (int i : {2, 7, 8}) {
        EXPECT_TRUE(g.t.Shown(Cell(i, "Mark"))) << i;
        EXPECT_TRUE(g.t.Shown(Cell(i, "Number"))) << i;
    }
    for (int i : {3, 5, 6}) EXPECT_FALSE(g.t.Shown(Cell(i, "Mark"))) << i;
    EXPECT_EQ(g.table().totalLines, 0);
}

// A case of the line test. The prize depends on the number of lines at the end: 10 coins for none,
// 20 for one, 30 for two, 200 for six. A ball that adds lines shows the prize reached so far, and
// the final payment shows its own notice, which is why a single line gives 20 twice.
struct LineCase {
    const char* name;
    std::vector<int> cells;  // landed first, in order; the rest of the 25 are off the card
    int32_t lines;
    int32_t paid;
    std::vector<std::string> notices;  // every prize notice shown, in order, the total last
};

// The test framework picks this up to name a failing case, instead of printing the bytes of the
// struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class BingoChanceLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(BingoChanceLines, ThePrizeFollowsTheLinesAtTheEnd) {
    const LineCase& c = GetParam();
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    g.Enter();
    g.Script(c.cells, 25);
    std::vector<std::string> notices;
    bool wasShown = false;
    auto watchNotices = [&] {
        const bool shown = t.Shown(At("BingoWinNotice"));
        if (shown && !wasShown) notices.push_back(t.Text(At("BingoWinNotice/Coins/Value")));
        wasShown = shown;
    };
    ASSERT_TRUE(t.RunUntil(
        [&] {
            watchNotices();
            return t.Shown("AdvertiseBingochance");
        },
        200));
    EXPECT_EQ(g.table().totalLines, c.lines);
    // The countdown ran on through the game.
    EXPECT_LT(t.profile().nBingoTime, Global::BINGO_TIME_MAX - 60);

    const int32_t coins = t.profile().nPlayerCoin;
    t.Tap("AdvertiseBingochance/CloseBtn");  // declined: the game ends
    t.Run(3.95);
    EXPECT_EQ(t.profile().nPlayerCoin, coins);
    t.Run(0.1);
    EXPECT_EQ(t.profile().nPlayerCoin, coins + c.paid);
    EXPECT_GE(t.profile().nBingoTime, Global::BINGO_TIME_MAX - 1);

    // Paid and saved at once, the prize rises in the header only as its notice shows.
    bool roseBeforeTheNotice = false;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            watchNotices();
            const bool risen = t.Text("Header/Coins/Value") != std::to_string(coins);
            roseBeforeTheNotice = roseBeforeTheNotice || (risen && notices.size() < c.notices.size());
            return g.currentGame() == Global::GEME_NORMAL;
        },
        30));
    EXPECT_FALSE(roseBeforeTheNotice);
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(t.Text("Header/Coins/Value"), std::to_string(coins + c.paid));
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin)), std::to_string(coins + c.paid));
    EXPECT_TRUE(t.Tappable("StartBtn"));
    EXPECT_TRUE(t.Shown("BingoTimePart"));
    EXPECT_FALSE(t.Tappable("BingoTimePart/BingoTimeBtn"));
    EXPECT_EQ(t.controller().entered.jackpot, 0);
}

INSTANTIATE_TEST_SUITE_P(
    BingoChance, BingoChanceLines,
    ::testing::Values(LineCase{"NoLinePaysTen", {}, 0, 10, {"10"}}, LineCase{"ARow", {0, 1, 2}, 1, 20, {"20", "20"}},
                      LineCase{"TheMiddleColumnThroughTheFreeCentre", {1, 7}, 1, 20, {"20", "20"}},
                      LineCase{"ADiagonal", {8, 0}, 1, 20, {"20", "20"}},
                      LineCase{"ARowAndADiagonalAtOnce", {0, 1, 6, 2}, 2, 30, {"30", "30"}},
                      LineCase{"ANumberLandedTwiceCountsOnce", {0, 0, 1, 1, 2, 2}, 1, 20, {"20", "20"}},
                      LineCase{"SixLines", {0, 2, 3, 5, 6, 7, 8}, 6, 200, {"20", "40", "200", "200"}}),
    [](const ::testing::TestParamInfo<LineCase>& c) { return std::string(c.param.name); });

// A second ball landing inside the first one's 1.2 s wait, completing a line through
// the first ball's cell: each line is counted once, by the ball that completed it.
TEST(BingoChance, TwoBallsLandingOneSecondApartCountEachLineOnce) {
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    g.Enter();
    // Cells 0 and 1, then cell 2 completes row 0; cell 6 lands a second later and
    // completes the other diagonal (2, 4, 6) through cell 2.
    g.Script({0, 1, 2}, 3);
    t.Script({{g.NumberOfCell(6), kLandingDelay - 1.0f}});
    g.Script({}, 21);
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 3; }, 30));
    const double third = t.world().Now();
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 4; }, 5));
    EXPECT_NEAR(t.world().Now() - third, 1.0, 0.05);

    t.Run(third + 1.25 - t.world().Now());
    EXPECT_TRUE(t.Shown(At("Card/Lines/HLine0"))) << "the third ball's row, after its 1.2 s";
    EXPECT_FALSE(t.Shown(At("Card/Lines/VHLine"))) << "the fourth ball's diagonal waits for the fourth ball's 1.2 s";
    EXPECT_EQ(g.table().totalLines, 1);
    t.Run(1.0);
    EXPECT_TRUE(t.Shown(At("Card/Lines/VHLine")));
    EXPECT_EQ(g.table().totalLines, 2);

    ASSERT_TRUE(g.RunToOffer());
    EXPECT_EQ(g.table().totalLines, 2);
    const int32_t coins = t.profile().nPlayerCoin;
    t.Tap("AdvertiseBingochance/CloseBtn");
    ASSERT_TRUE(g.RunToTable());
    EXPECT_EQ(t.profile().nPlayerCoin, coins + g.table().prizeOfLines(2));
}

TEST(BingoChance, FiveExtraBallsOfAPaidOfferCountLikeTheOthers) {
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    g.Enter();
    g.Script({0, 1, 2}, 25);
    ASSERT_TRUE(g.RunToOffer());
    ASSERT_EQ(g.table().totalLines, 1);

    // The extra balls complete the middle row and the first column.
    g.Script({3, 5, kOff, 6, kOff}, 5);
    const double paid = t.world().Now();
    g.PayOffer();
    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls >= 26; }, 10));
    EXPECT_NEAR(t.world().Now() - paid, 3.0, 0.05);
    t.Frame();
    EXPECT_EQ(t.Text(At("SidePanel/Balls/Target")), "/ 30 balls");

    ASSERT_TRUE(t.RunUntil([&] { return CurrentRound().nCurrentBallIndex >= 30; }, 30));
    EXPECT_EQ(t.Text(At("SidePanel/Balls/Count")), "30");
    const int32_t coins = t.profile().nPlayerCoin;
    bool finishShown = false;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            finishShown = finishShown || t.Shown("FinishTextSprite");
            return g.currentGame() == Global::GEME_NORMAL;
        },
        30));
    EXPECT_EQ(g.table().totalLines, 4);  // row 0, row 1, column 0, the other diagonal
    EXPECT_EQ(t.profile().nPlayerCoin, coins + 50);
    EXPECT_TRUE(finishShown);
    EXPECT_FALSE(t.controller().isEndAdvertise);
    EXPECT_FALSE(t.Shown("AdvertiseBingochance"));
    EXPECT_EQ(CurrentRound().nLunchedBalls, 0);
}

TEST(BingoChance, EightLinesLeadIntoTheJackpotWithoutCoins) {
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    g.Enter();
    g.Script({0, 1, 2, 3, 5, 6, 7, 8}, 25);
    const int32_t coins = t.profile().nPlayerCoin;
    bool jackpotNotice = false;
    bool offer = false;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            jackpotNotice = jackpotNotice || t.Shown(At("JackpotNotice"));
            offer = offer || t.Shown("AdvertiseBingochance");
            return g.currentGame() != Global::GEME_BINGOCHANCE;
        },
        200));
    EXPECT_TRUE(jackpotNotice);
    EXPECT_FALSE(offer);
    EXPECT_EQ(g.table().totalLines, 8);
    EXPECT_EQ(g.currentGame(), Global::GEME_SUB_JACKPOT);
    EXPECT_EQ(t.controller().entered.jackpot, 1);
    EXPECT_TRUE(t.jackPotTable().isFromBingoChance);
    EXPECT_EQ(t.profile().nPlayerCoin, coins);
    EXPECT_GE(t.profile().nBingoTime, Global::BINGO_TIME_MAX - 1);
}

TEST(BingoChance, ALateSecondEndIsIgnored) {
    BingoChanceGame g;
    test::TestWorld& t = g.t;
    g.Enter();
    g.Script({}, 25);
    ASSERT_TRUE(g.RunToOffer());
    const int32_t coins = t.profile().nPlayerCoin;
    t.Tap("AdvertiseBingochance/CloseBtn");
    // Comes while the payment started by closing the offer is still pending, so a second end would
    // start a second payment.
    g.table().onEndGame();  // the same end raised twice
    ASSERT_TRUE(g.RunToTable());
    g.table().onEndGame();  // and once more after the hand-back
    // Longer than the 4 s a payment takes to arrive, so a doubled prize would show up as more than
    // the 10 coins for no line.
    t.Run(10);
    EXPECT_EQ(t.profile().nPlayerCoin, coins + 10);
    EXPECT_EQ(g.currentGame(), Global::GEME_NORMAL);
}

}  // namespace
}  // namespace eggspin::chance_test
