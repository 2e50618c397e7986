// Each offer through the real table: what opens it, what watching pays, what
// declining does, the music around a video and the interstitial after a game.
#include "ads/AdsFixture.h"
#include "platform/AudioSource.h"

namespace eggspin::test {
namespace {

// Nine coins counts as broke here, one below the balance of ten that opens no offer in a later
// test. The bet button then leads to the offer instead of a bet, and the reward makes 9 + 50 = 59.
TEST_F(AdsTest, BrokePlayerPressingABetButtonGetsTheCoinOfferAndItsVideoPaysFiftyOnce) {
    t.profile().nPlayerCoin = 9;
    t.profile().nPlayerDiamond = 19;
    c().updateTopCoinUI();
    t.Tap("BetWindow/BetUpBtn");
    ASSERT_TRUE(t.Shown("AdvertiseCoin"));
    // No video yet: the offer explains and cannot be taken.
    EXPECT_FALSE(t.Tappable("AdvertiseCoin/OKBtn"));
    EXPECT_TRUE(t.Shown("AdvertiseCoin/Explain"));

    VideoReady();
    EXPECT_FALSE(t.Shown("AdvertiseCoin/Explain"));
    t.Tap("AdvertiseCoin/OKBtn");
    EXPECT_EQ(ads().RewardedShows(), 1);
    EXPECT_FALSE(t.Shown("AdvertiseCoin"));

    Events({VideoEvent::Opening, VideoEvent::Started, VideoEvent::Rewarded, VideoEvent::Closed});
    t.Run(0.5);
    // The balance and its saved copy are checked before the header, because the payment must not
    // wait for the display: half a second in, both hold 59 while the header still reads 9.
    EXPECT_EQ(t.profile().nPlayerCoin, 59);
    EXPECT_EQ(SavedCoins(), 59);
    // The header catches up two seconds after the reward.
    EXPECT_EQ(t.Text("Header/Coins/Value"), "9");
    // With the 0.5 s already run this makes 2.5 s since the reward, just past the header's
    // two-second delay.
    t.Run(2.0);
    EXPECT_EQ(t.Text("Header/Coins/Value"), "59");
    // The next video is asked for, and the offers wait for it.
    EXPECT_EQ(ads().RewardedLoads(), 2);
    EXPECT_EQ(ads().RewardedUnit(), EGGSPIN_AD_REWARDED_UNIT);
}

TEST_F(AdsTest, TheCoinRewardShowsTheAmountPaidAndCountsItIn) {
    t.profile().nPlayerCoin = 9;
    c().updateTopCoinUI();
    t.Run(0.5);
    OpenOffer(Global::AD_COIN);
    VideoReady();
    t.Tap("AdvertiseCoin/OKBtn");
    Events({VideoEvent::Opening, VideoEvent::Started, VideoEvent::Rewarded, VideoEvent::Closed});
    // Stops as soon as the gain label appears, so the checks below catch the header early in its
    // count. The 5 is only an upper limit on the wait.
    ASSERT_TRUE(t.RunUntil([&] { return t.Shown("Header/Coins/Gain"); }, 5));
    // Taken from the balance, not written as 50, so the label is compared with what was really
    // credited: 59 - 9 gives "+50". The amount itself is pinned separately.
    const int32_t paid = t.profile().nPlayerCoin - 9;
    EXPECT_EQ(t.Text("Header/Coins/Gain"), "+" + std::to_string(paid));
    EXPECT_EQ(paid, 50);
    Label* coins = t.LabelAt("Header/Coins/Value");
    EXPECT_LT(std::stoi(coins->ShownText()), 59) << "counted in, not shown at once";
    t.Run(2.0);
    EXPECT_EQ(coins->ShownText(), "59");
    EXPECT_FALSE(t.Shown("Header/Coins/Gain"));
}

TEST_F(AdsTest, TenCoinsOpenNoCoinOffer) {
    t.profile().nPlayerCoin = 10;
    // Even with no diamonds at all the offer stays shut, so ten coins alone are enough to keep it
    // away.
    t.profile().nPlayerDiamond = 0;
    t.Tap("BetWindow/BetUpBtn");
    EXPECT_FALSE(t.Shown("AdvertiseCoin"));
}

TEST_F(AdsTest, JackpotOfferAddsExactlyOneLevelOneEggAndSaves) {
    auto& eggs = t.profile().nPlayerGetEggs;
    // A known tray: one golden egg in the first slot and nothing behind it, so the first free slot
    // is index 1 and index 2 shows whether a second egg was added.
    eggs.fill(Global::EGG_NONE);
    eggs[0] = Global::EGG_GOLDEN;
    OpenOffer(Global::AD_JACKPOT);
    VideoReady();
    t.Tap("AdvertiseJackpot/OKBtn");
    Events({VideoEvent::Started, VideoEvent::Rewarded, VideoEvent::Closed});
    t.Run(1.0);
    EXPECT_EQ(eggs[0], Global::EGG_GOLDEN);
    EXPECT_EQ(eggs[1], Global::EGG_Lv1);
    EXPECT_EQ(eggs[2], Global::EGG_NONE);
    // The key counts slots from zero while the scene names count from one, so index 1 is the
    // object Egg2.
    EXPECT_EQ(t.store().Flushed().at(ProfileKeys::PlayerGetEggs(1)), std::to_string(Global::EGG_Lv1));
    EXPECT_TRUE(t.Shown("EggTray/Egg2/Egg"));
    EXPECT_FALSE(t.Shown("AdvertiseJackpot"));
}

TEST_F(AdsTest, JackpotEggIsLostWhenEverySlotIsTaken) {
    auto& eggs = t.profile().nPlayerGetEggs;
    OpenOffer(Global::AD_JACKPOT);
    VideoReady();
    t.Tap("AdvertiseJackpot/OKBtn");
    // Filled only after the offer was taken, so it is the reward, not the opening of the window,
    // that finds no free slot. No egg already there may be overwritten.
    eggs.fill(Global::EGG_WHITE);
    Events({VideoEvent::Rewarded, VideoEvent::Closed});
    t.Run(1.0);
    for (int32_t egg : eggs) EXPECT_EQ(egg, Global::EGG_WHITE);
}

TEST_F(AdsTest, ClosingTheVideoWithoutRewardPaysNothing) {
    const int32_t coins = t.profile().nPlayerCoin;
    OpenOffer(Global::AD_COIN);
    VideoReady();
    t.Tap("AdvertiseCoin/OKBtn");
    // The paid sequence without Rewarded: a started video that closes must not count as watched.
    Events({VideoEvent::Started, VideoEvent::Closed});
    // Longer than the two seconds the header takes after a reward, so a late payment would show up
    // too.
    t.Run(3.0);
    EXPECT_EQ(t.profile().nPlayerCoin, coins);
    EXPECT_FALSE(t.Shown("AdvertiseCoin"));
}

TEST_F(AdsTest, DecliningHidesTheOfferAndShowsNoVideo) {
    OpenOffer(Global::AD_COIN);
    // The video is ready on purpose: that none is shown must come from declining, not from having
    // nothing to show.
    VideoReady();
    t.Tap("AdvertiseCoin/CloseBtn");
    EXPECT_FALSE(t.Shown("AdvertiseCoin"));
    EXPECT_EQ(ads().RewardedShows(), 0);
}

TEST_F(AdsTest, OkWithoutAVideoDoesNothingAndTheWindowStays) {
    OpenOffer(Global::AD_JACKPOT);
    c().showGoogleAdvertisement();  // the button is disabled; a direct call must not show either
    t.Frame();
    EXPECT_EQ(ads().RewardedShows(), 0);
    EXPECT_TRUE(t.Shown("AdvertiseJackpot"));
}

TEST_F(AdsTest, MusicIsSilentFromTheVideoStartUntilItsRewardOrClose) {
    AudioSource* music = c().bgAudioSource;
    ASSERT_NE(music, nullptr);
    // With sound switched off a volume of 0 would prove nothing, so the setting is checked first.
    ASSERT_EQ(t.profile().bSound, 1);
    OpenOffer(Global::AD_COIN);
    VideoReady();
    t.Tap("AdvertiseCoin/OKBtn");
    Events({VideoEvent::Opening, VideoEvent::Started});
    t.Frame();
    EXPECT_EQ(music->volume(), 0);
    // The second reading, a second later, catches anything that turns the volume back up while the
    // video is still playing.
    t.Run(1.0);
    EXPECT_EQ(music->volume(), 0);
    // Closed comes without a reward, so the close alone has to bring the music back.
    Events({VideoEvent::Closed});
    t.Frame();
    EXPECT_EQ(music->volume(), 1);
}

TEST_F(AdsTest, LoadFailuresAreRetriedOneAtATimeWithTheOffersDisabled) {
    OpenOffer(Global::AD_COIN);
    // Counts below are relative to the loads already made before the first failure.
    const int loads = ads().RewardedLoads();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // A network may report one failure twice: still a single new load.
        Events({VideoEvent::FailedToLoad, VideoEvent::FailedToLoad});
        t.Run(0.1);
        // The retry is delayed: 0.1 s after a failure the count has not moved, and by 0.3 s it has
        // gone up by exactly one. On the first attempt that is loads, then loads + 1; a retry for
        // each of the two reports would give loads + 2.
        EXPECT_EQ(ads().RewardedLoads(), loads + attempt - 1);
        t.Run(0.2);
        EXPECT_EQ(ads().RewardedLoads(), loads + attempt);
        EXPECT_FALSE(t.Tappable("AdvertiseCoin/OKBtn"));
        EXPECT_TRUE(t.Shown("AdvertiseCoin/Explain"));
    }
    VideoReady();
    EXPECT_TRUE(t.Tappable("AdvertiseCoin/OKBtn"));
}

TEST_F(AdsTest, InterstitialAfterAGameShowsWhenLoadedAndTheNextIsRequested) {
    ASSERT_EQ(ads().InterstitialsCreated(), 1);
    EXPECT_EQ(ads().InterstitialUnit(), EGGSPIN_AD_INTERSTITIAL_UNIT);
    EXPECT_EQ(ads().InterstitialLoads(), 1);

    // Not loaded: nothing is shown and nothing replaced.
    OpenOffer(Global::AD_GAME_END);
    EXPECT_EQ(ads().InterstitialShows(), 0);
    EXPECT_EQ(ads().InterstitialsCreated(), 1);

    ads().RaiseInterstitial({ScriptedAdNetwork::InterstitialEvent::Loaded});
    t.Frame();
    OpenOffer(Global::AD_GAME_END);
    EXPECT_EQ(ads().InterstitialShows(), 1);
    // An interstitial is used once: the one shown is destroyed and a new one is created and asked
    // to load, so each of these counts moves by one. The controller must then point at the new
    // one, not at the destroyed one.
    EXPECT_EQ(ads().InterstitialsCreated(), 2);
    EXPECT_EQ(ads().InterstitialsDestroyed(), 1);
    EXPECT_EQ(ads().InterstitialLoads(), 2);
    EXPECT_EQ(c().interstitialAd, ads().LiveInterstitial());
    for (const char* window : {"AdvertiseCoin", "AdvertiseJackpot", "AdvertiseEggchance", "AdvertiseBingochance"})
        EXPECT_FALSE(t.Shown(window)) << window;

    ads().RaiseInterstitial(
        {ScriptedAdNetwork::InterstitialEvent::Opened, ScriptedAdNetwork::InterstitialEvent::Closed});
    t.Frame();
    EXPECT_TRUE(t.log().Contains("Ad Started."));
    EXPECT_TRUE(t.log().Contains("Ad Closed."));
}

TEST(AdsGameEnd, OnlyDrawsOfOneOrTwoShowTheInterstitial) {
    // Over many games with coins to spare, the share of interstitials is about 2 in 9.
    int shown = 0;
    constexpr int kGames = 90;
    TestWorld t(777);
    for (int game = 0; game < kGames; ++game) {
        // One is loaded before every game, so whether it shows depends on the draw alone. The
        // count before and after the game tells whether this game showed it.
        t.ads().RaiseInterstitial({ScriptedAdNetwork::InterstitialEvent::Loaded});
        t.Frame();
        const int before = t.ads().InterstitialShows();
        t.controller().onEndGame();
        shown += t.ads().InterstitialShows() - before;
        EXPECT_FALSE(t.Shown("AdvertiseCoin"));
    }
    // Two in nine of 90 games is 20. The limits are wide so that an uneven run of draws still
    // passes, while showing none or showing nearly all fails.
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 40);
}

TEST(AdsGameEnd, BrokePlayerAlwaysGetsTheCoinOffer) {
    TestWorld t;
    t.profile().nPlayerCoin = 9;
    t.profile().nPlayerDiamond = 19;
    t.controller().onEndGame();
    EXPECT_TRUE(t.Shown("AdvertiseCoin"));
    EXPECT_EQ(t.controller().advert_state, Global::AD_COIN);
}

}  // namespace
}  // namespace eggspin::test
