#pragma once
// An ad network that lives on this machine: its own thread, loads that take a
// while and sometimes find no ad, a rewarded video that plays for a set time
// and that the player watches to the end or closes early, interstitials that
// show and close by themselves. Every event is raised on the network's thread;
// in a browser page, which has one thread, on the page's timers instead.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define EGGSPIN_AD_ON_TIMERS 1
#endif

// Build settings of the simulation (the defaults stand when the build sets none).
#ifndef EGGSPIN_AD_SIM_MIN_LOAD_SECONDS
#define EGGSPIN_AD_SIM_MIN_LOAD_SECONDS 0.5
#endif
#ifndef EGGSPIN_AD_SIM_MAX_LOAD_SECONDS
#define EGGSPIN_AD_SIM_MAX_LOAD_SECONDS 2.0
#endif
#ifndef EGGSPIN_AD_SIM_FILL_RATE
#define EGGSPIN_AD_SIM_FILL_RATE 0.9
#endif
#ifndef EGGSPIN_AD_SIM_VIDEO_SECONDS
#define EGGSPIN_AD_SIM_VIDEO_SECONDS 15.0
#endif
#ifndef EGGSPIN_AD_SIM_INTERSTITIAL_SECONDS
#define EGGSPIN_AD_SIM_INTERSTITIAL_SECONDS 3.0
#endif

namespace eggspin {

class SimulatedAdNetwork final : public IAdNetwork {
public:
    struct Settings {
        double minLoadSeconds = EGGSPIN_AD_SIM_MIN_LOAD_SECONDS;
        double maxLoadSeconds = EGGSPIN_AD_SIM_MAX_LOAD_SECONDS;
        double fillRate = EGGSPIN_AD_SIM_FILL_RATE;  // share of loads that find an ad
        double videoSeconds = EGGSPIN_AD_SIM_VIDEO_SECONDS;
        double interstitialSeconds = EGGSPIN_AD_SIM_INTERSTITIAL_SECONDS;
        uint64_t seed = 0;  // 0: from the clock
    };

    enum class VideoPhase {
        None,     // nothing on screen
        Playing,  // the video runs; closing now earns nothing
        Ended,    // played to the end, reward raised; waits for the player to close it
    };

    // What is on screen, for the overlay that draws it.
    struct Screen {
        VideoPhase video = VideoPhase::None;
        double videoSecondsLeft = 0;
        bool interstitial = false;
        double interstitialSecondsLeft = 0;
    };

    SimulatedAdNetwork();
    explicit SimulatedAdNetwork(Settings settings);
    // Stops the thread; no handler runs after this returns.
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    IRewardedVideo& RewardedVideo() override;
    IInterstitial* CreateInterstitial(std::string_view unitId) override;

    Screen Now() const;
    // The player sat through the rest of the video and closed it: reward (once), then close.
    void PlayerWatchedToEnd();
    // The player closed the video: close only, unless it had already played to the end.
    void PlayerClosed();

    const Settings& settings() const { return settings_; }
    int LoadsStarted() const;

private:
    using Clock = std::chrono::steady_clock;
    class Video;
    class Interstitial;

    // Runs `task` on the network's thread `delaySeconds` from now, in order for equal times
    // (under the state lock).
    void Schedule(double delaySeconds, std::function<void()> task);
    void Run();
#ifdef EGGSPIN_AD_ON_TIMERS
    // Runs the tasks that are due, then sets a timer for the next (the page's form of Run).
    void RunDue();
    void ArmTimer();
    static void OnTimer(void* network);
#endif
    // A draw of the load latency and whether the load fills (under the state lock).
    double DrawLatency();
    bool DrawFill();
    // A live or destroyed interstitial by id, nullptr once freed (under the state lock).
    Interstitial* find(int id);

    Settings settings_;
    mutable std::mutex state_;       // every field below
    std::recursive_mutex dispatch_;  // held while a handler runs; taken by Subscribe and Destroy
    std::condition_variable wake_;
    std::multimap<Clock::time_point, std::function<void()>> tasks_;
    bool stopping_ = false;
    std::mt19937_64 random_;
    int loadsStarted_ = 0;
    std::unique_ptr<Video> video_;
    std::map<int, std::unique_ptr<Interstitial>> interstitials_;
    int nextInterstitialId_ = 1;
    Clock::time_point interstitialOnScreenUntil_{};
#ifdef EGGSPIN_AD_ON_TIMERS
    long timer_ = 0;  // the page timer set for the first task
    Clock::time_point timerDue_{};
#else
    std::thread thread_;  // last: starts once everything else exists
#endif
};

}  // namespace eggspin
