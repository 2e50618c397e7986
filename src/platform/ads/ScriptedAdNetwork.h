#pragma once
// An ad network for tests: nothing happens by itself. It records what the game
// asks for, and raises the events the test names, in the order it names them,
// from a thread of its own, the way a real network does.
#include <atomic>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AdNetwork.h"

namespace eggspin {

class ScriptedAdNetwork final : public IAdNetwork {
public:
    enum class VideoEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };
    enum class InterstitialEvent { Loaded, FailedToLoad, Opened, Closed, LeavingApplication };

    ScriptedAdNetwork();
    // Waits for events still being raised.
    ~ScriptedAdNetwork() override;
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    IRewardedVideo& RewardedVideo() override;
    IInterstitial* CreateInterstitial(std::string_view unitId) override;

    // ---- the test's side ----
    // Raises the rewarded video's events in this order from a second thread and
    // returns once all are raised. Loaded makes IsLoaded true, FailedToLoad false.
    void Raise(std::initializer_list<VideoEvent> events);
    // The same, without waiting: the events race with whatever the caller does next.
    // `gapMicros` is slept between two events.
    void RaiseAsync(std::vector<VideoEvent> events, int gapMicros = 0);
    // Waits for every RaiseAsync to finish.
    void WaitIdle();
    // Raises events of the newest interstitial that is not destroyed (none: nothing).
    void RaiseInterstitial(std::initializer_list<InterstitialEvent> events);
    // Completes a pending Initialize on a second thread.
    void CompleteInitialize();

    // What the game asked for.
    int RewardedLoads() const;
    int RewardedShows() const;
    std::string RewardedUnit() const;  // of the last load
    bool RewardedLoaded() const { return rewardedLoaded_; }
    int InterstitialsCreated() const;
    int InterstitialsDestroyed() const;
    int InterstitialLoads() const;
    int InterstitialShows() const;
    std::string InterstitialUnit() const;  // of the last one made
    // The interstitial the game holds (the newest not destroyed), or nullptr.
    IInterstitial* LiveInterstitial() const;

private:
    class Video;
    class Interstitial;

    void Fire(VideoEvent event);
    void Fire(Interstitial& ad, InterstitialEvent event);

    mutable std::mutex mutex_;
    std::unique_ptr<Video> video_;
    std::vector<std::unique_ptr<Interstitial>> interstitials_;
    std::vector<std::thread> racing_;
    std::function<void()> initComplete_;
    std::atomic<bool> rewardedLoaded_{false};
    int rewardedLoads_ = 0;
    int rewardedShows_ = 0;
    std::string rewardedUnit_;
    int interstitialLoads_ = 0;
    int interstitialShows_ = 0;
    int interstitialsDestroyed_ = 0;
};

}  // namespace eggspin
