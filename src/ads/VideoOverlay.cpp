/*
 * Mirrors the ad network's state on screen by polling it at every update, keeping only a note of
 * whether the current video has been answered. Answers from the policy and the close button both
 * go back to the network, and their effect shows when it is next polled.
 */
#include "ads/VideoOverlay.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/ads/SimulatedAdNetwork.h"

namespace eggspin {
namespace {

// Rounds up, so 0.2 seconds left still reads 1.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::ceil(seconds)); }

}  // namespace

void VideoOverlay::Update() {
    if (!network) {
        Hide(Screen);
        return;
    }
    const SimulatedAdNetwork::Screen now = network->Now();
    const bool video = now.video != SimulatedAdNetwork::VideoPhase::None;
    // Only an update that sees no video re-arms the policy for the next one.
    if (!video) answered_ = false;
    if (!video && !now.interstitial) {
        Hide(Screen);
        return;
    }
    Show(Screen);

    if (video && !answered_) {
        answered_ = true;
        // The answer acts on the network, but now is a copy taken earlier, so the rest of this
        // update still draws the state from before it.
        const Choice choice = policy ? policy() : Choice::Player;
        if (choice == Choice::WatchToEnd) network->PlayerWatchedToEnd();
        if (choice == Choice::CloseEarly) network->PlayerClosed();
    }

    if (now.video == SimulatedAdNetwork::VideoPhase::Playing) {
        SetText(CaptionLb, "Your reward in");
        if (CountdownLb) Show(&CountdownLb->gameObject());
        SetText(CountdownLb, wholeSeconds(now.videoSecondsLeft));
    } else if (now.video == SimulatedAdNetwork::VideoPhase::Ended) {
        SetText(CaptionLb, "Reward earned!");
        if (CountdownLb) Hide(&CountdownLb->gameObject());
    } else {
        SetText(CaptionLb, "Advertisement");
        if (CountdownLb) Show(&CountdownLb->gameObject());
        SetText(CountdownLb, wholeSeconds(now.interstitialSecondsLeft));
    }
    // An interstitial closes by itself; only a video has a close button.
    if (CloseBtn) CloseBtn->gameObject().SetActive(video);
}

void VideoOverlay::onClickClose() {
    if (network) network->PlayerClosed();
}

}  // namespace eggspin
