// The simulated network on its own thread, and through the game with the
// full-screen video and its watch-or-close hook.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/VideoOverlay.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::test {
namespace {

using Clock = std::chrono::steady_clock;

// Loads finish within a few milliseconds and a fill rate of 1 makes them succeed, so tests wait on
// events, not on long delays. Each test gets its own copy and overrides just the fields it is
// about.
SimulatedAdNetwork::Settings Quick() {
    SimulatedAdNetwork::Settings s;
    s.minLoadSeconds = 0.001;
    s.maxLoadSeconds = 0.004;
    s.fillRate = 1.0;
    s.videoSeconds = 0.05;
    s.interstitialSeconds = 0.02;
    s.seed = 7;
    return s;
}

// Events as they arrive, with the threads they arrive on.
class Recorder {
public:
    // Called on whichever thread delivers the event. The event and its thread id are stored under
    // one lock, so a waiter that wakes sees both.
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.insert(std::this_thread::get_id());
        arrived_.notify_all();
    }
    // Waits (with a bound that only guards a hang) until n events have arrived.
    bool WaitFor(size_t n) {
        // n is the total since the recorder was made, not the number still to come, so events that
        // arrived before the call count as well. Callers therefore pass a running total: 1 once
        // loaded, 4 once rewarded, 5 once closed. False means the time ran out.
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= n; });
    }
    std::vector<std::string> Events() {
        // Returns a copy made under the lock, so the caller can compare it while the network's
        // thread goes on adding.
        std::lock_guard lock(mutex_);
        return events_;
    }
    // True when at least one event has arrived and none of them came on the given thread. An empty
    // recorder gives false, so the check cannot pass without events.
    bool OnlyOn(std::thread::id notThis) {
        std::lock_guard lock(mutex_);
        return !threads_.empty() && !threads_.count(notThis);
    }

    RewardedVideoEvents VideoEvents() {
        // The callbacks hold a bare pointer to the recorder, so it has to be alive for as long as
        // the network may still call them.
        RewardedVideoEvents e;
        e.onLoaded = [this] { Add("loaded"); };
        e.onFailedToLoad = [this](const std::string&) { Add("failed"); };
        e.onOpening = [this] { Add("opening"); };
        e.onStarted = [this] { Add("started"); };
        e.onRewarded = [this](const AdReward&) { Add("rewarded"); };
        e.onClosed = [this] { Add("closed"); };
        return e;
    }
    InterstitialEvents AdEvents() {
        InterstitialEvents e;
        e.onLoaded = [this] { Add("loaded"); };
        e.onFailedToLoad = [this](const std::string&) { Add("failed"); };
        e.onOpened = [this] { Add("opened"); };
        e.onClosed = [this] { Add("closed"); };
        return e;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> events_;
    std::set<std::thread::id> threads_;
};

using Events = std::vector<std::string>;

TEST(SimulatedAdNetwork, WatchedVideoRewardsAtItsEndThenClosesWhenThePlayerDoes) {
    Recorder seen;
    SimulatedAdNetwork net(Quick());
    IRewardedVideo& video = net.RewardedVideo();
    video.Subscribe(seen.VideoEvents());
    video.LoadAd(AdRequest{}, "unit");
    ASSERT_TRUE(seen.WaitFor(1));
    EXPECT_TRUE(video.IsLoaded());

    // The flag has to drop as soon as Show returns, with no wait for the opening event: one loaded
    // video is good for one showing.
    video.Show();
    EXPECT_FALSE(video.IsLoaded());
    // Loaded, opening, started and rewarded make four. The 0.05 s video runs out by itself, so
    // nobody has to act for the reward.
    ASSERT_TRUE(seen.WaitFor(4));
    // The ended phase lasts until the player closes the video, so reading it here does not race
    // with the network's thread.
    EXPECT_EQ(net.Now().video, SimulatedAdNetwork::VideoPhase::Ended);
    net.PlayerClosed();
    ASSERT_TRUE(seen.WaitFor(5));
    EXPECT_EQ(seen.Events(), (Events{"loaded", "opening", "started", "rewarded", "closed"}));
    EXPECT_EQ(net.Now().video, SimulatedAdNetwork::VideoPhase::None);
    // Show and PlayerClosed are called from this thread, yet their events must not arrive on it.
    EXPECT_TRUE(seen.OnlyOn(std::this_thread::get_id()));
}

TEST(SimulatedAdNetwork, ClosingEarlyEarnsNothingAndWatchingToTheEndEarnsAtOnce) {
    SimulatedAdNetwork::Settings s = Quick();
    // Ten minutes, far longer than the test runs, so a reward can only come from
    // PlayerWatchedToEnd and not from the video running out.
    s.videoSeconds = 600;
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "watched" : "closed early");
        Recorder seen;
        SimulatedAdNetwork net(s);
        net.RewardedVideo().Subscribe(seen.VideoEvents());
        net.RewardedVideo().LoadAd(AdRequest{}, "unit");
        ASSERT_TRUE(seen.WaitFor(1));
        net.RewardedVideo().Show();
        ASSERT_TRUE(seen.WaitFor(3));
        const SimulatedAdNetwork::Screen playing = net.Now();
        EXPECT_EQ(playing.video, SimulatedAdNetwork::VideoPhase::Playing);
        // Of 600 seconds more than 500 must be left, which allows a busy machine up to 100 seconds
        // to get here.
        EXPECT_GT(playing.videoSecondsLeft, 500);
        if (watch)
            net.PlayerWatchedToEnd();
        else
            net.PlayerClosed();
        // Three events have been seen so far. Watching adds rewarded and closed, which makes five;
        // closing early adds only closed, which makes four.
        ASSERT_TRUE(seen.WaitFor(watch ? 5 : 4));
        const Events expected = watch ? Events{"loaded", "opening", "started", "rewarded", "closed"}
                                      : Events{"loaded", "opening", "started", "closed"};
        EXPECT_EQ(seen.Events(), expected);
    }
}

TEST(SimulatedAdNetwork, LoadsFailWithoutFillOrUnit) {
    struct Case {
        double fill;
        const char* unit;
    };
    // Each case has a single cause of failure: a good unit that is never filled, then a certain
    // fill with an empty unit.
    for (const Case c : {Case{0.0, "unit"}, Case{1.0, ""}}) {
        Recorder seen;
        SimulatedAdNetwork::Settings s = Quick();
        s.fillRate = c.fill;
        SimulatedAdNetwork net(s);
        net.RewardedVideo().Subscribe(seen.VideoEvents());
        net.RewardedVideo().LoadAd(AdRequest{}, c.unit);
        ASSERT_TRUE(seen.WaitFor(1));
        EXPECT_EQ(seen.Events(), Events{"failed"});
        EXPECT_FALSE(net.RewardedVideo().IsLoaded());
    }
}

TEST(SimulatedAdNetwork, FillRateDecidesTheShareOfLoads) {
    Recorder seen;
    SimulatedAdNetwork::Settings s = Quick();
    s.fillRate = 0.5;
    SimulatedAdNetwork net(s);
    // Only the two results of a load are recorded. Showing and closing add nothing to the
    // recorder, so there is exactly one event for each load and the count can be used to wait.
    RewardedVideoEvents loadsOnly;
    loadsOnly.onLoaded = [&seen] { seen.Add("loaded"); };
    loadsOnly.onFailedToLoad = [&seen](const std::string&) { seen.Add("failed"); };
    net.RewardedVideo().Subscribe(loadsOnly);
    constexpr int kLoads = 200;
    int filled = 0;
    for (int i = 0; i < kLoads; ++i) {
        net.RewardedVideo().LoadAd(AdRequest{}, "unit");
        // Load number i brings the total to i + 1: for i = 4 this waits for the fifth event. The
        // last event is then the result of this very load.
        ASSERT_TRUE(seen.WaitFor(static_cast<size_t>(i) + 1));
        if (seen.Events().back() == "loaded") {
            ++filled;
            // A loaded video is used up by showing it and closing it.
            net.RewardedVideo().Show();
            net.PlayerClosed();
        }
    }
    // At a rate of 0.5, about 100 of the 200 loads should fill. The test accepts 51 to 149, so it
    // checks the share and not one exact run of draws.
    EXPECT_GT(filled, kLoads / 4);
    EXPECT_LT(filled, kLoads * 3 / 4);
}

TEST(SimulatedAdNetwork, InterstitialShowsAndClosesAndADestroyedOneTellsNobody) {
    Recorder seen;
    SimulatedAdNetwork net(Quick());
    IInterstitial* ad = net.CreateInterstitial("unit");
    ad->Subscribe(seen.AdEvents());
    ad->LoadAd(AdRequest{});
    ASSERT_TRUE(seen.WaitFor(1));
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Unlike the rewarded video, the interstitial closes by itself when its 0.02 s are over, so no
    // call from the player is needed for the third event.
    ASSERT_TRUE(seen.WaitFor(3));
    EXPECT_EQ(seen.Events(), (Events{"loaded", "opened", "closed"}));
    ad->Destroy();

    // A load slow enough that the destroy always comes first, however busy the machine.
    SimulatedAdNetwork::Settings slow = Quick();
    // Equal limits fix the load time at 200 ms. The 400 ms sleep below is twice that, so a load
    // that outlived the destroy would have reported by then.
    slow.minLoadSeconds = slow.maxLoadSeconds = 0.2;
    SimulatedAdNetwork slowNet(slow);
    Recorder quiet;
    IInterstitial* next = slowNet.CreateInterstitial("unit");
    next->Subscribe(quiet.AdEvents());
    next->LoadAd(AdRequest{});
    next->Destroy();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(quiet.Events().empty());
}

// ---- through the game ----

class SimulatedSession : public ::testing::Test {
protected:
    // The length of the video is copied into the network's settings here, so a derived fixture has
    // to set it before SetUp runs. The session is given plain pointers to the log, clock, store
    // and network, which is why it is built last.
    void SetUp() override {
        SimulatedAdNetwork::Settings s = Quick();
        s.videoSeconds = videoSeconds;
        net = std::make_unique<SimulatedAdNetwork>(s);
        SessionOptions options;
        options.seed = 99;
        options.log = &log;
        options.clock = &clock;
        options.store = &store;
        options.adNetwork = net.get();
        session = std::make_unique<GameSession>(options);
        overlay = session->Overlay();
        ASSERT_NE(overlay, nullptr);
        // The overlay must drive this very network, or the policy and the taps in the tests would
        // act on something else.
        ASSERT_EQ(overlay->network, net.get());
    }
    // Ends the session while the network, store, clock and log it was given still exist.
    void TearDown() override { session.reset(); }

    GeneralGameUIManager& c() { return *session->Controller(); }
    // Frames while the network's thread works; the wall-clock bound only guards a hang.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        // The condition is checked before the first step, so one that already holds costs no
        // frame.
        while (!done()) {
            if (Clock::now() > giveUp) return false;
            // A step tells the game 1/60 s has passed, about 16.7 ms, but the pause after it is
            // only 1 ms of real time. Game time can therefore run well ahead of the wall, where
            // the network keeps its time.
            session->Step(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool OkEnabled() { return c().AdvertiseCoin->Find("OKBtn")->GetComponent<Button>()->isEnabled; }
    // Opens the coin offer and, once a video is there, taps its OK.
    void WatchCoinOffer() {
        c().advert_state = Global::AD_COIN;
        c().showAdvertiseWindow();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(FramesUntil([&] { return OkEnabled(); }));
        Tap(c().AdvertiseCoin->Find("OKBtn"));
    }
    void Tap(SceneObject* o) {
        const Vec3 p = o->WorldPosition();
        // Checks that a press at this point would reach this button. If something covers it, the
        // tap fails here and not later with a puzzling result.
        ASSERT_EQ(session->world().ButtonAt({p.x, p.y}), o->GetComponent<Button>());
        // Down and up are both queued before the step, so a single frame sees the whole tap.
        session->world().InputState().PointerDown({p.x, p.y});
        session->world().InputState().PointerUp({p.x, p.y});
        session->Step(1.0 / 60);
    }

    double videoSeconds = 30;
    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    std::unique_ptr<SimulatedAdNetwork> net;  // outlives the session
    std::unique_ptr<GameSession> session;
    VideoOverlay* overlay = nullptr;
};

TEST_F(SimulatedSession, BotThatWatchesGetsTheCoinOfferPaid) {
    // The policy answers in the player's place, so nothing in this test taps the overlay.
    overlay->policy = [] { return VideoOverlay::Choice::WatchToEnd; };
    const int32_t coins = MainGameManager::Instance()->nPlayerCoin;
    ASSERT_NO_FATAL_FAILURE(WatchCoinOffer());
    ASSERT_TRUE(FramesUntil([&] { return MainGameManager::Instance()->nPlayerCoin == coins + 50; }));
    // Settling is waited for separately, as the coins may arrive on an earlier frame than the one
    // that finishes off the video.
    EXPECT_TRUE(FramesUntil([&] { return c().shownVideo.Settled(); }));
    EXPECT_FALSE(overlay->Screen->activeSelf());
}

TEST_F(SimulatedSession, PlayerSeesTheCountdownOverEverythingAndClosingEarlyPaysNothing) {
    const int32_t coins = MainGameManager::Instance()->nPlayerCoin;
    ASSERT_NO_FATAL_FAILURE(WatchCoinOffer());
    ASSERT_TRUE(FramesUntil([&] { return overlay->Screen->activeSelf(); }));
    // Seconds left are rounded up, so slightly less than 30 still reads "30" on the first frame
    // the screen is up.
    EXPECT_EQ(overlay->CountdownLb->text, "30");
    // Nothing of the table can be pressed through the video.
    SceneObject* bet = c().BetWindow->Find("BetUpBtn");
    // The button's own position is used, and the hit there must be the full-screen one lying over
    // it.
    const Vec3 at = bet->WorldPosition();
    EXPECT_EQ(session->world().ButtonAt({at.x, at.y}), overlay->Screen->GetComponent<Button>());

    Tap(&overlay->CloseBtn->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return c().shownVideo.Settled(); }));
    // Three more seconds of game time give a late payment the chance to show before the balance is
    // compared.
    session->world().RunFor(3.0);
    EXPECT_EQ(MainGameManager::Instance()->nPlayerCoin, coins);
    EXPECT_FALSE(overlay->Screen->activeSelf());
}

// The video is the network's and runs on the wall: the speed button doubling the game's
// clock, the menu stopping it, or slow frames holding it back change neither the
// countdown nor the moment the reward is earned.
class ShortVideoSession : public SimulatedSession {
protected:
    // Set in the constructor because SetUp builds the network from this value; a change made in
    // the test body would come too late.
    ShortVideoSession() { videoSeconds = 4; }
};

TEST_F(ShortVideoSession, TheVideoShowsItsSetLengthInRealTimeWhateverTheGameClockDoes) {
    const int32_t coins = MainGameManager::Instance()->nPlayerCoin;
    ASSERT_NO_FATAL_FAILURE(WatchCoinOffer());
    // Taken right after the tap, so it is only close to the moment the network started its video.
    // The 0.05 s allowances below absorb the difference.
    const auto shown = Clock::now();
    ASSERT_TRUE(FramesUntil([&] { return overlay->Screen->activeSelf(); }));

    struct Stretch {
        const char* what;
        float timeScale;
        double frameSeconds;  // real time a frame takes; each frame is told 1/60 s
    };
    // Three stretches of half a second use about 1.5 s of the 4 s video, so it should still be
    // playing after the last one.
    const Stretch stretches[] = {{"fast mode", 2.0f, 1.0 / 60}, {"menu", 0.0f, 1.0 / 60}, {"slow frames", 1.0f, 0.05}};
    std::set<std::string> countdowns;
    for (const Stretch& stretch : stretches) {
        SCOPED_TRACE(stretch.what);
        session->world().SetTimeScale(stretch.timeScale);
        // A second start asked for on top of the one playing starts nothing, and the
        // video holds the keys: the menu's and the speed button's do nothing behind it.
        c().advert_state = Global::AD_COIN_ANUYTIME;
        c().showGoogleAdvertisement();
        for (Key key : {Key::Menu, Key::Speed, Key::Start}) {
            session->world().InputState().KeyDown(key);
            session->Step(1.0 / 60);
        }
        EXPECT_FALSE(c().MenuWindow->activeSelf());
        EXPECT_EQ(session->world().TimeScale(), stretch.timeScale);
        const auto until = Clock::now() + std::chrono::milliseconds(500);
        auto wallLeft = [&] { return videoSeconds - std::chrono::duration<double>(Clock::now() - shown).count(); };
        while (Clock::now() < until) {
            // The label is set somewhere inside the step, so the wall is read on both sides of it.
            // With 3.02 s left before and 2.99 s after, the label may say from ceil(2.94) = 3 to
            // ceil(3.07) = 4.
            const double leftBefore = wallLeft();
            session->Step(1.0 / 60);
            const double leftAfter = wallLeft();
            // Stops before the end of the video, when the comparison with the countdown would no
            // longer mean anything.
            ASSERT_GT(leftAfter, 0.1) << "the video ended early";
            ASSERT_TRUE(overlay->Screen->activeSelf());
            // The wall's seconds left at some moment of the frame that set the label.
            const int shownLeft = std::stoi(overlay->CountdownLb->text);
            EXPECT_GE(shownLeft, static_cast<int>(std::ceil(leftAfter - 0.05))) << "the countdown runs ahead of the wall";
            EXPECT_LE(shownLeft, static_cast<int>(std::ceil(leftBefore + 0.05))) << "the countdown lags the wall";
            countdowns.insert(overlay->CountdownLb->text);
            std::this_thread::sleep_for(std::chrono::duration<double>(stretch.frameSeconds));
        }
    }
    EXPECT_EQ(MainGameManager::Instance()->nPlayerCoin, coins) << "no reward before the video has played";
    // At least 1.5 s of real time has passed, which has to cross a whole second, so at least two
    // different numbers must have been seen.
    EXPECT_GE(countdowns.size(), 2u) << "the countdown did not count";
    session->world().SetTimeScale(1);
    ASSERT_TRUE(FramesUntil([&] { return overlay->CaptionLb->text == "Reward earned!"; }));
    // Measured on the wall: neither the doubled clock nor the stopped one may have brought the
    // reward forward or put it off.
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - shown).count(), videoSeconds);
    // A video that has ended stays up until it is closed, and the coins are looked for only after
    // that tap.
    Tap(&overlay->CloseBtn->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return MainGameManager::Instance()->nPlayerCoin == coins + 50; }));
    EXPECT_TRUE(FramesUntil([&] { return c().shownVideo.Settled(); }));
    session->world().RunFor(2.5);  // past the coins' arrival in the header
    EXPECT_EQ(MainGameManager::Instance()->nPlayerCoin, coins + 50) << "paid once, for the offer the video was shown for";
}

}  // namespace
}  // namespace eggspin::test
