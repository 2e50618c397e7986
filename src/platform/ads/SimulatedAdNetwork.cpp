/*
 * Turns ad requests into timed tasks and plays out their answers as events. Loads, shows and
 * closes change a phase under state_ and put tasks in tasks_, ordered by due time; Run on its own
 * thread, or RunDue on a page timer, takes out the first due task and runs it with dispatch_ held.
 * A task locks state_ briefly to check the phase and copy a handler, then calls the handler with
 * state_ released, so the handler may call back into the network. Where both locks are needed,
 * dispatch_ is taken before state_; the reverse order could deadlock.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#ifdef EGGSPIN_AD_ON_TIMERS
#include <emscripten/eventloop.h>
#endif

#include <algorithm>

namespace eggspin {
namespace {

double secondsUntil(std::chrono::steady_clock::time_point end, std::chrono::steady_clock::time_point now) {
    return std::max(0.0, std::chrono::duration<double>(end - now).count());
}

}  // namespace

// ---- the shared rewarded video ----

class SimulatedAdNetwork::Video final : public IRewardedVideo {
public:
    explicit Video(SimulatedAdNetwork& network) : net_(network) {}

    // Taking dispatch_ first waits for a task running on the network's thread, so after this
    // returns the old handlers are no longer called. The mutex is recursive, which lets a handler
    // subscribe again from inside an event.
    void Subscribe(RewardedVideoEvents events) override {
        std::lock_guard dispatch(net_.dispatch_);
        std::lock_guard state(net_.state_);
        events_ = std::move(events);
    }

    void LoadAd(const AdRequest& /*request*/, std::string_view unitId) override {
        std::lock_guard state(net_.state_);
        // A video on screen or a load under way: this request is answered by what is already going on.
        if (phase_ == Phase::Playing || phase_ == Phase::Ended || phase_ == Phase::Loading) return;
        ++net_.loadsStarted_;
        const uint64_t ticket = ++ticket_;
        // A video already loaded answers a new load at once and without a new draw. Until that
        // task runs the phase is Loading, so IsLoaded is false for a moment and Show does nothing.
        if (phase_ == Phase::Loaded) {
            net_.Schedule(0, [this, ticket] { finishLoad(ticket, true, {}); });
            phase_ = Phase::Loading;
            return;
        }
        phase_ = Phase::Loading;
        // An empty unit id skips the fill draw and is bound to fail, but the failure still arrives
        // after a drawn latency, like that of any other load.
        const bool fills = !unitId.empty() && net_.DrawFill();
        const std::string why = unitId.empty() ? "no unit identifier" : "no fill";
        net_.Schedule(net_.DrawLatency(), [this, ticket, fills, why] { finishLoad(ticket, fills, why); });
    }

    bool IsLoaded() override {
        std::lock_guard state(net_.state_);
        return phase_ == Phase::Loaded;
    }

    void Show() override {
        std::lock_guard state(net_.state_);
        if (phase_ != Phase::Loaded) return;
        phase_ = Phase::Playing;
        const uint64_t ticket = ++ticket_;
        // playEnd_ serves the countdown on screen; the phase itself changes when the task
        // scheduled below runs, so the countdown can stand at 0 just before Ended is reported.
        playEnd_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(net_.settings_.videoSeconds));
        // Equal due times keep their order of insertion in the multimap, so Opening comes before
        // Started, and both come before the reward even for a video of zero seconds.
        net_.Schedule(0, [this] { raise(&RewardedVideoEvents::onOpening); });
        net_.Schedule(0, [this] { raise(&RewardedVideoEvents::onStarted); });
        // With a 15 second video closed at 5 seconds, Close has raised ticket_ by the time this
        // task runs, so the task finds a different number and gives no reward.
        net_.Schedule(net_.settings_.videoSeconds, [this, ticket] {
            {
                std::lock_guard lock(net_.state_);
                if (ticket != ticket_ || phase_ != Phase::Playing) return;
                phase_ = Phase::Ended;
            }
            raiseReward();
        });
    }

    // Under the state lock.
    void Close(bool watchedToEnd) {
        if (phase_ != Phase::Playing && phase_ != Phase::Ended) return;
        // A video in Ended has had its reward raised by the task from Show, so the reward is
        // scheduled here just for one still playing. It is queued before onClosed, which keeps the
        // order reward, then close.
        const bool earnsNow = watchedToEnd && phase_ == Phase::Playing;
        phase_ = Phase::Idle;
        ++ticket_;
        if (earnsNow) net_.Schedule(0, [this] { raiseReward(); });
        net_.Schedule(0, [this] { raise(&RewardedVideoEvents::onClosed); });
    }

    // Called with the state lock held. In the other phases the screen is left as it came, which
    // for a fresh Screen means no video.
    void ReadScreen(Screen& screen, Clock::time_point now) const {
        if (phase_ == Phase::Playing) {
            screen.video = VideoPhase::Playing;
            screen.videoSecondsLeft = secondsUntil(playEnd_, now);
        } else if (phase_ == Phase::Ended) {
            screen.video = VideoPhase::Ended;
        }
    }

private:
    enum class Phase { Idle, Loading, Loaded, Playing, Ended };

    // On the network's thread.
    void finishLoad(uint64_t ticket, bool fills, const std::string& why) {
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
        {
            std::lock_guard lock(net_.state_);
            if (ticket != ticket_ || phase_ != Phase::Loading) return;
            // The phase changes before the handler is called: onLoaded can call Show straight
            // away, and onFailedToLoad can start the next load.
            phase_ = fills ? Phase::Loaded : Phase::Idle;
            if (fills)
                loaded = events_.onLoaded;
            else
                failed = events_.onFailedToLoad;
        }
        if (loaded) loaded();
        if (failed) failed(why);
    }

    void raise(std::function<void()> RewardedVideoEvents::*which) {
        std::function<void()> handler;
        {
            std::lock_guard lock(net_.state_);
            // The handler is looked up when the task runs, not when it was scheduled, so a
            // Subscribe in between receives the event.
            handler = events_.*which;
        }
        if (handler) handler();
    }

    void raiseReward() {
        std::function<void(const AdReward&)> handler;
        {
            std::lock_guard lock(net_.state_);
            handler = events_.onRewarded;
        }
        if (handler) handler(AdReward{"coins", 1});
    }

    SimulatedAdNetwork& net_;
    Phase phase_ = Phase::Idle;
    uint64_t ticket_ = 0;  // a new load or show makes the tasks of the old one void
    Clock::time_point playEnd_{};
    RewardedVideoEvents events_;
};

// ---- interstitials ----

class SimulatedAdNetwork::Interstitial final : public IInterstitial {
public:
    Interstitial(SimulatedAdNetwork& network, int id, std::string unitId)
        : net_(network), id_(id), unitId_(std::move(unitId)) {}

    void Subscribe(InterstitialEvents events) override {
        std::lock_guard dispatch(net_.dispatch_);
        std::lock_guard state(net_.state_);
        if (!destroyed_) events_ = std::move(events);
    }

    void LoadAd(const AdRequest& /*request*/) override {
        std::lock_guard state(net_.state_);
        // A load starts from Idle alone. A failed load returns there and may be tried again, while
        // an ad that was shown ends in Done and cannot be loaded a second time.
        if (destroyed_ || phase_ != Phase::Idle) return;
        ++net_.loadsStarted_;
        phase_ = Phase::Loading;
        const bool fills = !unitId_.empty() && net_.DrawFill();
        const int id = id_;
        SimulatedAdNetwork& net = net_;
        // The task carries the id instead of this, because CreateInterstitial may free the ad
        // before the task is due. The video's tasks can keep this, since the video lives as long
        // as the network.
        net_.Schedule(net_.DrawLatency(), [&net, id, fills] {
            InterstitialEvents events;
            {
                std::lock_guard lock(net.state_);
                Interstitial* ad = net.find(id);
                if (!ad || ad->phase_ != Phase::Loading) return;
                ad->phase_ = fills ? Phase::Loaded : Phase::Idle;
                events = ad->events_;
            }
            if (fills && events.onLoaded) events.onLoaded();
            if (!fills && events.onFailedToLoad) events.onFailedToLoad("no fill");
        });
    }

    bool IsLoaded() override {
        std::lock_guard state(net_.state_);
        return !destroyed_ && phase_ == Phase::Loaded;
    }

    void Show() override {
        std::lock_guard state(net_.state_);
        if (destroyed_ || phase_ != Phase::Loaded) return;
        phase_ = Phase::Showing;
        const double seconds = net_.settings_.interstitialSeconds;
        // The end time is kept in the network rather than in the ad, so Now still reports the
        // interstitial after the ad has been destroyed and freed.
        net_.interstitialOnScreenUntil_ =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        const int id = id_;
        SimulatedAdNetwork& net = net_;
        auto raise = [&net, id](std::function<void()> InterstitialEvents::*which, bool done) {
            std::function<void()> handler;
            {
                std::lock_guard lock(net.state_);
                Interstitial* ad = net.find(id);
                if (!ad) return;
                if (done) ad->phase_ = Phase::Done;
                handler = ad->events_.*which;
            }
            if (handler) handler();
        };
        net_.Schedule(0, [raise] { raise(&InterstitialEvents::onOpened, false); });
        net_.Schedule(seconds, [raise] { raise(&InterstitialEvents::onClosed, true); });
    }

    // Waits for a running handler, then drops the handlers. The object itself stays allocated
    // until a later CreateInterstitial, so calls through the game's pointer find destroyed_ set
    // until then.
    void Destroy() override {
        std::lock_guard dispatch(net_.dispatch_);
        std::lock_guard state(net_.state_);
        // An ad already on screen plays out; it just tells nobody any more.
        destroyed_ = true;
        events_ = {};
    }

    bool destroyed() const { return destroyed_; }

private:
    enum class Phase { Idle, Loading, Loaded, Showing, Done };

    SimulatedAdNetwork& net_;
    int id_;
    std::string unitId_;
    Phase phase_ = Phase::Idle;
    bool destroyed_ = false;
    InterstitialEvents events_;

    friend class SimulatedAdNetwork;
};

// ---- the network ----

SimulatedAdNetwork::SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : settings_(settings) {
    // The latency distribution needs its lower bound not above its upper one: a minimum of 3 with
    // a maximum of 2 becomes 3 for both.
    if (settings_.maxLoadSeconds < settings_.minLoadSeconds) settings_.maxLoadSeconds = settings_.minLoadSeconds;
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
    const uint64_t seed =
        settings_.seed ? settings_.seed : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    random_.seed(seed);
    video_ = std::make_unique<Video>(*this);
#ifndef EGGSPIN_AD_ON_TIMERS
    // Started last, because the thread uses the lock, the queue and the video as soon as it runs.
    thread_ = std::thread([this] { Run(); });
#endif
}

// Setting stopping_ under the lock keeps Run from missing it between its check and its wait. A
// task already running is finished by the join, and those still queued are dropped. This must not
// be called from a handler on the network's thread, which would be joining itself.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    {
        std::lock_guard lock(state_);
        stopping_ = true;
    }
    wake_.notify_all();
#ifdef EGGSPIN_AD_ON_TIMERS
    if (timer_) emscripten_clear_timeout(timer_);
#else
    if (thread_.joinable()) thread_.join();
#endif
}

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(state_);
    Schedule(0.05, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

IRewardedVideo& SimulatedAdNetwork::RewardedVideo() { return *video_; }

IInterstitial* SimulatedAdNetwork::CreateInterstitial(std::string_view unitId) {
    std::lock_guard dispatch(dispatch_);
    std::lock_guard lock(state_);
    // Destroyed ones are freed here; their pending tasks look them up by id and find nothing.
    std::erase_if(interstitials_, [](const auto& entry) { return entry.second->destroyed(); });
    // Ids are not reused, so a late task for a freed ad cannot reach a newer one. The returned
    // pointer stays owned by interstitials_.
    const int id = nextInterstitialId_++;
    auto ad = std::make_unique<Interstitial>(*this, id, std::string(unitId));
    Interstitial* raw = ad.get();
    interstitials_.emplace(id, std::move(ad));
    return raw;
}

SimulatedAdNetwork::Interstitial* SimulatedAdNetwork::find(int id) {
    auto it = interstitials_.find(id);
    return it == interstitials_.end() ? nullptr : it->second.get();
}

SimulatedAdNetwork::Screen SimulatedAdNetwork::Now() const {
    std::lock_guard lock(state_);
    Screen screen;
    const auto now = Clock::now();
    video_->ReadScreen(screen, now);
    if (now < interstitialOnScreenUntil_) {
        screen.interstitial = true;
        screen.interstitialSecondsLeft = secondsUntil(interstitialOnScreenUntil_, now);
    }
    return screen;
}

void SimulatedAdNetwork::PlayerWatchedToEnd() {
    std::lock_guard lock(state_);
    video_->Close(true);
}

void SimulatedAdNetwork::PlayerClosed() {
    std::lock_guard lock(state_);
    video_->Close(false);
}

int SimulatedAdNetwork::LoadsStarted() const {
    std::lock_guard lock(state_);
    return loadsStarted_;
}

// A negative delay counts as zero. The wake-up is needed because the new task may be due before
// the one the thread is sleeping for.
void SimulatedAdNetwork::Schedule(double delaySeconds, std::function<void()> task) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    tasks_.emplace(due, std::move(task));
    wake_.notify_all();
#ifdef EGGSPIN_AD_ON_TIMERS
    ArmTimer();
#endif
}

double SimulatedAdNetwork::DrawLatency() {
    std::uniform_real_distribution<double> latency(settings_.minLoadSeconds, settings_.maxLoadSeconds);
    return latency(random_);
}

bool SimulatedAdNetwork::DrawFill() {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The draw runs from 0 up to 1, so at a rate of 0.9 a draw of 0.85 finds an ad and 0.95 does
    // not; at a rate of 0 none does.
    return unit(random_) < settings_.fillRate;
}

#ifdef EGGSPIN_AD_ON_TIMERS
void SimulatedAdNetwork::ArmTimer() {
    if (tasks_.empty() || stopping_) return;
    const auto due = tasks_.begin()->first;
    // One timer is kept, for the earliest task. If the one set fires no later than the first task,
    // it stays, and RunDue sets the next one when it is through.
    if (timer_ && timerDue_ <= due) return;
    if (timer_) emscripten_clear_timeout(timer_);
    const double ms = std::chrono::duration<double, std::milli>(due - Clock::now()).count();
    timerDue_ = due;
    timer_ = emscripten_set_timeout(&SimulatedAdNetwork::OnTimer, std::max(0.0, ms), this);
}

void SimulatedAdNetwork::OnTimer(void* network) { static_cast<SimulatedAdNetwork*>(network)->RunDue(); }

void SimulatedAdNetwork::RunDue() {
    std::unique_lock lock(state_);
    // The timer has fired, so its handle is spent; clearing it lets ArmTimer set a new one, also
    // from a Schedule made inside a task.
    timer_ = 0;
    while (!stopping_ && !tasks_.empty() && tasks_.begin()->first <= Clock::now()) {
        std::function<void()> task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        lock.unlock();
        {
            std::lock_guard dispatch(dispatch_);
            task();
        }
        lock.lock();
    }
    ArmTimer();
}
#endif

void SimulatedAdNetwork::Run() {
    std::unique_lock lock(state_);
    while (!stopping_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = tasks_.begin()->first;
        if (Clock::now() < due) {
            // The wait can end early, through a new task, the destructor or a spurious wake, so
            // the loop starts over and looks at the first task again.
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        // Tasks lock state_ themselves and that mutex is not recursive, so it is released first.
        // The task was moved out and erased before that, so whatever it schedules cannot disturb
        // it.
        lock.unlock();
        {
            std::lock_guard dispatch(dispatch_);
            task();
        }
        lock.lock();
    }
}

}  // namespace eggspin
