#pragma once
// The advertising network as the game sees it: one shared rewarded-video
// object for the whole run and interstitial objects made per unit, each with
// load, is-loaded, show and their events.
//
// Events are raised on the network's own thread. A listener must not touch
// game state there: it hands the event to the main thread and returns.
#include <functional>
#include <string>
#include <string_view>

namespace eggspin {

// An ad request: the game sends no keywords and no test devices.
struct AdRequest {};

// What a watched video pays, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// Handlers of the rewarded video; any may be empty. Called on the network's thread.
struct RewardedVideoEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onStarted;
    std::function<void(const AdReward& reward)> onRewarded;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
};

// Handlers of an interstitial; any may be empty. Called on the network's thread.
struct InterstitialEvents {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onLeavingApplication;
};

class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    // Replaces the handlers; no handler of the old set runs after this returns.
    virtual void Subscribe(RewardedVideoEvents events) = 0;
    // A loaded or failed-to-load event follows.
    virtual void LoadAd(const AdRequest& request, std::string_view unitId) = 0;
    virtual bool IsLoaded() = 0;
    // Plays the loaded video full screen: opening, started, rewarded (when earned) and closed follow.
    virtual void Show() = 0;
};

class IInterstitial {
public:
    virtual ~IInterstitial() = default;
    virtual void Subscribe(InterstitialEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    // The object is gone after this: no handler runs once it returns, and the pointer must not be used.
    virtual void Destroy() = 0;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // Starts the network; onComplete runs on the network's thread when it is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The one rewarded-video object of the run.
    virtual IRewardedVideo& RewardedVideo() = 0;
    // A new interstitial of that unit, owned by the network until Destroy.
    virtual IInterstitial* CreateInterstitial(std::string_view unitId) = 0;
};

}  // namespace eggspin
