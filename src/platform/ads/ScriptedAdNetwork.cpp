/*
 * Counts the loads and shows requested of a rewarded video and of interstitials, and calls the
 * subscribed handlers only when an event is raised by hand. An event goes from Raise, RaiseAsync
 * or RaiseInterstitial to Fire on a fresh thread; Fire updates the loaded flag and copies the
 * handlers under mutex_, then calls the handler with mutex_ released. Each ad has its own
 * recursive dispatch_ lock, held while its handler runs, and code that needs both locks takes
 * dispatch_ before mutex_. Showing an ad clears its loaded flag but raises nothing, so opening and
 * closing must be raised separately.
 */
#include "platform/ads/ScriptedAdNetwork.h"

#include <chrono>

namespace eggspin {

class ScriptedAdNetwork::Video final : public IRewardedVideo {
public:
    explicit Video(ScriptedAdNetwork& network) : net_(network) {}

    // Taking dispatch_ first makes a call from another thread wait for a running handler, so the
    // old handlers are no longer in use afterwards. The lock is recursive, which lets a handler
    // subscribe again from inside its own event.
    void Subscribe(RewardedVideoEvents events) override {
        std::lock_guard dispatch(dispatch_);
        std::lock_guard lock(net_.mutex_);
        events_ = std::move(events);
    }
    void LoadAd(const AdRequest& /*request*/, std::string_view unitId) override {
        std::lock_guard lock(net_.mutex_);
        ++net_.rewardedLoads_;
        net_.rewardedUnit_ = std::string(unitId);
    }
    bool IsLoaded() override { return net_.rewardedLoaded_; }
    void Show() override {
        std::lock_guard lock(net_.mutex_);
        // A show without a loaded ad is not counted: one Loaded event followed by two shows gives
        // a count of 1.
        if (!net_.rewardedLoaded_) return;
        ++net_.rewardedShows_;
        net_.rewardedLoaded_ = false;
    }

    std::recursive_mutex dispatch_;  // held while a handler runs
    RewardedVideoEvents events_;     // under the network's mutex

private:
    ScriptedAdNetwork& net_;
};

class ScriptedAdNetwork::Interstitial final : public IInterstitial {
public:
    Interstitial(ScriptedAdNetwork& network, std::string unitId) : unitId_(std::move(unitId)), net_(network) {}

    void Subscribe(InterstitialEvents events) override {
        std::lock_guard dispatch(dispatch_);
        std::lock_guard lock(net_.mutex_);
        // Destroy drops the handlers for good, so a later subscription is ignored.
        if (!destroyed_) events_ = std::move(events);
    }
    void LoadAd(const AdRequest& /*request*/) override {
        std::lock_guard lock(net_.mutex_);
        if (!destroyed_) ++net_.interstitialLoads_;
    }
    bool IsLoaded() override {
        std::lock_guard lock(net_.mutex_);
        return !destroyed_ && loaded_;
    }
    void Show() override {
        std::lock_guard lock(net_.mutex_);
        if (destroyed_ || !loaded_) return;
        loaded_ = false;
        ++net_.interstitialShows_;
    }
    // Waits for a handler running on another thread, then empties the handlers, so no later event
    // reaches them. The object stays in interstitials_, which keeps the pointer from
    // CreateInterstitial valid as long as the network lives. A second call returns early and is
    // not counted.
    void Destroy() override {
        std::lock_guard dispatch(dispatch_);
        std::lock_guard lock(net_.mutex_);
        if (destroyed_) return;
        destroyed_ = true;
        events_ = {};
        ++net_.interstitialsDestroyed_;
    }

    std::recursive_mutex dispatch_;
    // Under the network's mutex:
    InterstitialEvents events_;
    bool loaded_ = false;
    bool destroyed_ = false;
    std::string unitId_;

private:
    ScriptedAdNetwork& net_;
};

ScriptedAdNetwork::ScriptedAdNetwork() : video_(std::make_unique<Video>(*this)) {}

// Threads started by RaiseAsync use this object, so they are joined before its members go.
ScriptedAdNetwork::~ScriptedAdNetwork() { WaitIdle(); }

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(mutex_);
    initComplete_ = std::move(onComplete);
}

void ScriptedAdNetwork::CompleteInitialize() {
    std::function<void()> done;
    {
        std::lock_guard lock(mutex_);
        done = std::move(initComplete_);
        // A moved-from std::function has no specified content, so it is emptied here; a second
        // call then finds nothing to run.
        initComplete_ = {};
    }
    // mutex_ is free by now, so the callback may call back into the network.
    if (done) std::thread(done).join();
}

IRewardedVideo& ScriptedAdNetwork::RewardedVideo() { return *video_; }

IInterstitial* ScriptedAdNetwork::CreateInterstitial(std::string_view unitId) {
    std::lock_guard lock(mutex_);
    interstitials_.push_back(std::make_unique<Interstitial>(*this, std::string(unitId)));
    return interstitials_.back().get();
}

void ScriptedAdNetwork::Fire(VideoEvent event) {
    std::lock_guard dispatch(video_->dispatch_);
    // The handler runs from a copy, without mutex_, because it may call LoadAd, Show or Subscribe;
    // these lock mutex_ themselves, and it is not recursive.
    RewardedVideoEvents events;
    {
        std::lock_guard lock(mutex_);
        // The flag changes before the handler is called, so onLoaded already sees IsLoaded return
        // true.
        if (event == VideoEvent::Loaded) rewardedLoaded_ = true;
        if (event == VideoEvent::FailedToLoad) rewardedLoaded_ = false;
        events = video_->events_;
    }
    switch (event) {
        case VideoEvent::Loaded:
            if (events.onLoaded) events.onLoaded();
            break;
        case VideoEvent::FailedToLoad:
            if (events.onFailedToLoad) events.onFailedToLoad("scripted failure");
            break;
        case VideoEvent::Opening:
            if (events.onOpening) events.onOpening();
            break;
        case VideoEvent::Started:
            if (events.onStarted) events.onStarted();
            break;
        case VideoEvent::Rewarded:
            // No sequence is enforced: the reward is delivered even if nothing was shown.
            if (events.onRewarded) events.onRewarded(AdReward{"coins", 1});
            break;
        case VideoEvent::Closed:
            if (events.onClosed) events.onClosed();
            break;
        case VideoEvent::LeftApplication:
            if (events.onLeftApplication) events.onLeftApplication();
            break;
    }
}

void ScriptedAdNetwork::Fire(Interstitial& ad, InterstitialEvent event) {
    std::lock_guard dispatch(ad.dispatch_);
    InterstitialEvents events;
    {
        std::lock_guard lock(mutex_);
        // Destroy needs dispatch_ too, so no other thread can destroy the ad between this test and
        // the handler call.
        if (ad.destroyed_) return;
        if (event == InterstitialEvent::Loaded) ad.loaded_ = true;
        if (event == InterstitialEvent::FailedToLoad) ad.loaded_ = false;
        events = ad.events_;
    }
    switch (event) {
        case InterstitialEvent::Loaded:
            if (events.onLoaded) events.onLoaded();
            break;
        case InterstitialEvent::FailedToLoad:
            if (events.onFailedToLoad) events.onFailedToLoad("scripted failure");
            break;
        case InterstitialEvent::Opened:
            if (events.onOpened) events.onOpened();
            break;
        case InterstitialEvent::Closed:
            if (events.onClosed) events.onClosed();
            break;
        case InterstitialEvent::LeavingApplication:
            if (events.onLeavingApplication) events.onLeavingApplication();
            break;
    }
}

void ScriptedAdNetwork::Raise(std::initializer_list<VideoEvent> events) {
    std::vector<VideoEvent> list(events);
    std::thread([this, list] {
        for (VideoEvent e : list) Fire(e);
    }).join();
}

void ScriptedAdNetwork::RaiseAsync(std::vector<VideoEvent> events, int gapMicros) {
    std::thread racer([this, events = std::move(events), gapMicros] {
        for (size_t i = 0; i < events.size(); ++i) {
            // The pause comes before each event but the first: three events with a gap of 500
            // sleep twice, at least 1000 microseconds together.
            if (i > 0 && gapMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(gapMicros));
            Fire(events[i]);
        }
    });
    std::lock_guard lock(mutex_);
    racing_.push_back(std::move(racer));
}

void ScriptedAdNetwork::WaitIdle() {
    std::vector<std::thread> racing;
    {
        std::lock_guard lock(mutex_);
        // The threads are taken out under the lock but joined without it, because their Fire calls
        // need mutex_ to finish. A thread added during the joins stays in racing_ for the next
        // WaitIdle.
        racing.swap(racing_);
    }
    for (auto& t : racing) t.join();
}

void ScriptedAdNetwork::RaiseInterstitial(std::initializer_list<InterstitialEvent> events) {
    Interstitial* ad = nullptr;
    {
        std::lock_guard lock(mutex_);
        // The ad is chosen once for the whole list. If a handler destroys it midway, Fire drops
        // the remaining events instead of passing them to another ad.
        for (auto it = interstitials_.rbegin(); it != interstitials_.rend() && !ad; ++it)
            if (!(*it)->destroyed_) ad = it->get();
    }
    if (!ad) return;
    std::vector<InterstitialEvent> list(events);
    std::thread([this, ad, list] {
        for (InterstitialEvent e : list) Fire(*ad, e);
    }).join();
}

int ScriptedAdNetwork::RewardedLoads() const {
    std::lock_guard lock(mutex_);
    return rewardedLoads_;
}

int ScriptedAdNetwork::RewardedShows() const {
    std::lock_guard lock(mutex_);
    return rewardedShows_;
}

std::string ScriptedAdNetwork::RewardedUnit() const {
    std::lock_guard lock(mutex_);
    return rewardedUnit_;
}

int ScriptedAdNetwork::InterstitialsCreated() const {
    std::lock_guard lock(mutex_);
    // Destroyed ads stay in the vector, so this is the number ever made, not the number alive.
    return static_cast<int>(interstitials_.size());
}

int ScriptedAdNetwork::InterstitialsDestroyed() const {
    std::lock_guard lock(mutex_);
    return interstitialsDestroyed_;
}

int ScriptedAdNetwork::InterstitialLoads() const {
    std::lock_guard lock(mutex_);
    return interstitialLoads_;
}

int ScriptedAdNetwork::InterstitialShows() const {
    std::lock_guard lock(mutex_);
    return interstitialShows_;
}

std::string ScriptedAdNetwork::InterstitialUnit() const {
    std::lock_guard lock(mutex_);
    // A destroyed ad counts here too, unlike in LiveInterstitial.
    return interstitials_.empty() ? std::string() : interstitials_.back()->unitId_;
}

IInterstitial* ScriptedAdNetwork::LiveInterstitial() const {
    std::lock_guard lock(mutex_);
    for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it)
        if (!(*it)->destroyed_) return it->get();
    return nullptr;
}

}  // namespace eggspin
