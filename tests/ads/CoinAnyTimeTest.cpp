// The free-coin button: ten videos a local day, counted in the preference
// store, starting again after midnight.
#include "ads/AdsFixture.h"

namespace eggspin::test {
namespace {

constexpr int64_t kDay = 86400;

class CoinAnyTime : public AdsTest {
protected:
    void SetUp() override {
        // A minute before midnight.
        const int64_t now = t.clock().UtcSeconds();
        t.clock().Set(now - now % kDay + kDay - 60);
        today = t.clock().LocalDate();
        c().init();
        ASSERT_TRUE(t.Shown("CoinAdvertisePart"));
    }
    int32_t StoredCount() { return t.store().GetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, -1); }
    std::string StoredDay() { return t.store().GetString(ProfileKeys::AdvertiseCoinAnyTimeDay, "?"); }

    std::string today;
};

TEST_F(CoinAnyTime, TenthVideoOfTheDayHidesTheButtonUntilTheNextDay) {
    // Presses without a ready video still count.
    for (int press = 1; press <= 9; ++press) {
        t.Tap("CoinAdvertisePart");
        EXPECT_EQ(StoredCount(), press);
    }
    EXPECT_EQ(ads().RewardedShows(), 0);
    EXPECT_TRUE(t.Shown("CoinAdvertisePart"));
    EXPECT_EQ(StoredDay(), today);
    EXPECT_TRUE(t.store().Flushed().count(std::string(ProfileKeys::AdvertiseCoinAnyTimeCount)));

    VideoReady();
    const int32_t coins = t.profile().nPlayerCoin;
    t.Tap("CoinAdvertisePart");
    EXPECT_EQ(StoredCount(), 10);
    EXPECT_EQ(ads().RewardedShows(), 1);
    EXPECT_FALSE(t.Shown("CoinAdvertisePart"));
    Events({VideoEvent::Started, VideoEvent::Rewarded, VideoEvent::Closed});
    t.Run(0.5);
    EXPECT_EQ(t.profile().nPlayerCoin, coins + 10);
    EXPECT_EQ(SavedCoins(), coins + 10);

    // A table reset the same day keeps it hidden.
    c().init();
    EXPECT_FALSE(t.Shown("CoinAdvertisePart"));

    // Past local midnight the day starts again at one.
    t.clock().Advance(61);
    ASSERT_NE(t.clock().LocalDate(), today);
    c().init();
    ASSERT_TRUE(t.Shown("CoinAdvertisePart"));
    t.Tap("CoinAdvertisePart");
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredDay(), t.clock().LocalDate());
    EXPECT_TRUE(t.log().Contains("Count:1Date:" + today));
}

TEST_F(CoinAnyTime, CountOfAnEarlierDayIsNotCarriedOver) {
    t.store().SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, 10);
    t.store().SetString(ProfileKeys::AdvertiseCoinAnyTimeDay, "20000101");
    c().init();
    EXPECT_TRUE(t.Shown("CoinAdvertisePart"));
    t.Tap("CoinAdvertisePart");
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(StoredDay(), today);
}

// Changing the date either way gives no new batch: only a day later than any seen does.
TEST_F(CoinAnyTime, ADateMovedBackAndForwardGivesNoNewBatch) {
    for (int press = 1; press <= 4; ++press) t.Tap("CoinAdvertisePart");
    const int64_t now = t.clock().UtcSeconds();
    int32_t count = 4;
    for (const int64_t at : {now - 3 * kDay, now, now - kDay, now}) {
        t.clock().Set(at);
        c().init();
        t.Tap("CoinAdvertisePart");
        EXPECT_EQ(StoredCount(), ++count) << "the day's count goes on at " << t.clock().LocalDate();
        EXPECT_EQ(StoredDay(), today) << "the latest day seen is kept";
    }
    while (count < 10) t.Tap("CoinAdvertisePart"), ++count;
    t.clock().Set(now - kDay);
    c().init();
    EXPECT_FALSE(t.Shown("CoinAdvertisePart")) << "an earlier date brings no new batch";
    t.clock().Set(now + 61);
    c().init();
    EXPECT_TRUE(t.Shown("CoinAdvertisePart")) << "the next day brings the next batch";
    t.Tap("CoinAdvertisePart");
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(CoinAnyTime, NegativeStoredCountIsReadAsZero) {
    t.store().SetInt(ProfileKeys::AdvertiseCoinAnyTimeCount, -40);
    t.store().SetString(ProfileKeys::AdvertiseCoinAnyTimeDay, today);
    t.Tap("CoinAdvertisePart");
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_TRUE(t.log().Contains("is negative"));
}

TEST_F(CoinAnyTime, HiddenWhileARoundRuns) {
    TestWorld::SetStakes(10, 0, 0, 0);
    t.Tap("StartBtn");
    EXPECT_FALSE(t.Shown("CoinAdvertisePart"));
}

// The egg chance, the jackpot and the diamond game take the button away; the bingo
// chance and the level-up game leave it where the idle table put it.
TEST_F(CoinAnyTime, ChanceGamesThatTakeOverTheButtonHideIt) {
    struct Case {
        const char* game;
        void (GeneralGameUIManager::*enter)();
        bool stays;
    };
    const Case cases[] = {
        {"egg chance", &GeneralGameUIManager::initEggChanceGame, false},
        {"jackpot", &GeneralGameUIManager::initJackPotGame, false},
        {"diamond game", &GeneralGameUIManager::initDiamondGame, false},
        {"bingo chance", &GeneralGameUIManager::initBingoChanceGame, true},
        {"level-up game", &GeneralGameUIManager::initLevelUpGame, true},
    };
    for (const Case& game : cases) {
        SCOPED_TRACE(game.game);
        t.profile().CurrentGameID = Global::GEME_NORMAL;  // handed back, as each game's end does
        c().init();
        ASSERT_TRUE(t.Shown("CoinAdvertisePart"));
        (c().*game.enter)();
        t.Frame();
        EXPECT_EQ(t.Shown("CoinAdvertisePart"), game.stays);
    }
}

}  // namespace
}  // namespace eggspin::test
