// Networks report a watched video in many orders: the reward before or after
// the close, in one frame or across a frame hitch, twice, late or never. Each
// order must pay once at most, and a chance game behind the offer must go on
// exactly one way.
#include <chrono>
#include <functional>
#include <thread>

#include "ads/AdsFixture.h"
#include "chance/bingochance/BingoChanceManager.h"

namespace eggspin::test {
namespace {

using G = GeneralGameUIManager;

struct OrderCase {
    const char* name;
    std::function<void(TestWorld&)> deliver;  // the events after the video has started
    bool earned;                              // the reward counts for a chance game: its extra balls come
    bool coinsPaid;                           // a coin offer pays its 50
};

void hitch(TestWorld& t) { t.world().Step(0.5); }

const OrderCase kOrders[] = {
    {"reward and close in one frame",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Rewarded, VideoEvent::Closed});
         t.Frame();
     },
     true, true},
    {"close first, reward in the next frame",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
         t.ads().Raise({VideoEvent::Rewarded});
         t.Frame();
     },
     true, true},
    {"close, a frame hitch, then the reward",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
         hitch(t);
         t.ads().Raise({VideoEvent::Rewarded});
         t.Frame();
     },
     true, true},
    {"reward, a frame hitch, then the close",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Rewarded});
         t.Frame();
         hitch(t);
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
     },
     true, true},
    {"reward and close reported in one hitching frame",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed, VideoEvent::Rewarded});
         hitch(t);
     },
     true, true},
    {"the reward twice",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Rewarded});
         t.Run(0.5);
         t.ads().Raise({VideoEvent::Rewarded, VideoEvent::Closed, VideoEvent::Rewarded});
         t.Frame();
     },
     true, true},
    {"the close twice",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Rewarded, VideoEvent::Closed});
         t.Run(0.5);
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
     },
     true, true},
    {"close without a reward",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
     },
     false, false},
    {"close twice without a reward",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed, VideoEvent::Closed});
         t.Frame();
     },
     false, false},
    {"the reward long after the close",
     [](TestWorld& t) {
         t.ads().Raise({VideoEvent::Closed});
         t.Frame();
         t.Run(3.0);
         t.ads().Raise({VideoEvent::Rewarded});
         t.Frame();
     },
     false, true},
};

TEST(AdsEventOrder, CoinOfferPaysOnceWhateverTheOrder) {
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        TestWorld t;
        t.controller().advert_state = Global::AD_COIN;
        t.controller().showAdvertiseWindow();
        t.ads().Raise({VideoEvent::Loaded});
        t.Frame();
        t.Tap("AdvertiseCoin/OKBtn");
        const int32_t coins = t.profile().nPlayerCoin;
        t.ads().Raise({VideoEvent::Opening, VideoEvent::Started});
        t.Frame();

        order.deliver(t);
        t.Run(3.0);
        EXPECT_EQ(t.profile().nPlayerCoin, coins + (order.coinsPaid ? 50 : 0));
        EXPECT_FALSE(t.Shown("AdvertiseCoin"));
        EXPECT_FALSE(t.controller().isStopBGM);
        // The close step ran once: one new load after the show.
        EXPECT_EQ(t.ads().RewardedLoads(), 2);
    }
}

TEST(AdsEventOrder, EggChanceGoesOnExactlyOneWayWhateverTheOrder) {
    for (const OrderCase& order : kOrders) {
        SCOPED_TRACE(order.name);
        TestWorld t;
        for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i) t.profile().nPlayerGetEggs[i] = Global::EGG_WHITE;
        t.Frame();
        ASSERT_EQ(t.profile().CurrentGameID, Global::GEME_SUB_EGGCHANCE);
        // As the egg chance's end after its thirteenth ball opens it.
        t.controller().advert_state = Global::AD_EGG_CHANCE;
        t.controller().showAdvertiseWindow();
        t.ads().Raise({VideoEvent::Loaded});
        t.Frame();
        t.Tap("AdvertiseEggchance/OKBtn");
        const int32_t launched = CurrentRound().nLunchedBalls;
        t.ads().Raise({VideoEvent::Opening, VideoEvent::Started});
        t.Frame();

        order.deliver(t);
        t.Run(10.0);
        EXPECT_FALSE(t.Shown("AdvertiseEggchance"));
        if (order.earned) {
            EXPECT_EQ(CurrentRound().nLunchedBalls, launched + 3);
            EXPECT_EQ(t.profile().CurrentGameID, Global::GEME_SUB_EGGCHANCE);
            EXPECT_TRUE(t.controller().isEndAdvertise);
        } else {
            EXPECT_EQ(CurrentRound().nLunchedBalls, launched);
            EXPECT_TRUE(t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_NORMAL; }, 30))
                << "the egg chance did not end";
        }
    }
}

TEST(AdsEventOrder, DecliningTheEggChanceOfferEndsTheGameWithoutExtraBalls) {
    TestWorld t;
    for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i) t.profile().nPlayerGetEggs[i] = Global::EGG_WHITE;
    t.Frame();
    t.controller().advert_state = Global::AD_EGG_CHANCE;
    t.controller().showAdvertiseWindow();
    t.Frame();
    // Declining works whether or not a video is ready.
    t.Tap("AdvertiseEggchance/CloseBtn");
    EXPECT_FALSE(t.Shown("AdvertiseEggchance"));
    EXPECT_TRUE(t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_NORMAL; }, 30));
    EXPECT_EQ(CurrentRound().nLunchedBalls, 0);
    EXPECT_EQ(t.ads().RewardedShows(), 0);
}

// The bingo chance played through to its offer, with the landings drawn.
class BingoChanceOffer : public ::testing::Test {
protected:
    TestWorld t{4242};
    void PlayToTheOffer() {
        t.controller().initBingoChanceGame();
        ASSERT_EQ(t.profile().CurrentGameID, Global::GEME_BINGOCHANCE);
        ASSERT_TRUE(t.RunUntil([&] { return t.Shown("AdvertiseBingochance"); }, 300)) << "no offer after 25 balls";
        ASSERT_EQ(CurrentRound().nLunchedBalls, BingoChanceManager::BALLS);
    }
};

TEST_F(BingoChanceOffer, RewardAfterTheCloseStillLaunchesFiveMoreBallsThenTheGameEnds) {
    PlayToTheOffer();
    t.ads().Raise({VideoEvent::Loaded});
    t.Frame();
    t.Tap("AdvertiseBingochance/OKBtn");
    // This network reports the close before the reward, past the close step's own wait.
    t.ads().Raise({VideoEvent::Started, VideoEvent::Closed});
    t.Frame();
    t.Run(0.3);
    t.ads().Raise({VideoEvent::Rewarded});
    t.Frame();
    EXPECT_TRUE(t.RunUntil([&] { return CurrentRound().nLunchedBalls == BingoChanceManager::BALLS_WITH_OFFER; }, 15));
    EXPECT_TRUE(t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_NORMAL; }, 120));
}

TEST_F(BingoChanceOffer, DecliningEndsTheGameWithNoMoreBalls) {
    PlayToTheOffer();
    t.Tap("AdvertiseBingochance/CloseBtn");
    t.Run(12.0);
    EXPECT_EQ(t.profile().CurrentGameID, Global::GEME_NORMAL);
    EXPECT_EQ(t.ads().RewardedShows(), 0);
}

// The events come from a thread racing the frames, as a real network's do.
TEST_F(AdsTest, RacingEventsPayEachVideoOnce) {
    constexpr int kVideos = 20;
    for (int video = 0; video < kVideos; ++video) {
        SCOPED_TRACE(video);
        OpenOffer(Global::AD_COIN);
        VideoReady();
        t.Tap("AdvertiseCoin/OKBtn");
        ASSERT_TRUE(c().shownVideo.IsOpen());
        const int32_t coins = t.profile().nPlayerCoin;
        const bool closeFirst = video % 2 == 1;
        ads().RaiseAsync(
            closeFirst
                ? std::vector{VideoEvent::Started, VideoEvent::Closed, VideoEvent::Rewarded, VideoEvent::Closed}
                : std::vector{VideoEvent::Started, VideoEvent::Rewarded, VideoEvent::Rewarded, VideoEvent::Closed},
            50 * video);
        // Frames run while the events arrive; a generous wall-clock bound only guards a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!c().shownVideo.Settled() && std::chrono::steady_clock::now() < giveUp) {
            t.Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        ads().WaitIdle();
        t.Run(0.5);
        ASSERT_TRUE(c().shownVideo.Settled());
        EXPECT_EQ(t.profile().nPlayerCoin, coins + 50);
    }
    EXPECT_EQ(ads().RewardedShows(), kVideos);
}

TEST(AdsSessions, EventsOfAFinishedSessionReachNoLaterOne) {
    {
        TestWorld first;
        first.controller().advert_state = Global::AD_COIN;
        first.controller().showAdvertiseWindow();
        first.ads().Raise({VideoEvent::Loaded});
        first.Frame();
        first.Tap("AdvertiseCoin/OKBtn");
        // Reported, but the session ends before a frame hands them over.
        first.ads().Raise({VideoEvent::Rewarded, VideoEvent::Closed});
    }
    TestWorld second;
    second.Run(1.0);
    EXPECT_FALSE(second.log().Contains("Rewarded Ad."));
    EXPECT_EQ(second.ads().RewardedLoads(), 1);
}

}  // namespace
}  // namespace eggspin::test
