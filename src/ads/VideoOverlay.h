#pragma once
// What the simulated network has on screen, drawn over everything: the
// rewarded video with its countdown and close button (and a note once the
// reward is earned), or an interstitial counting down by itself. Without a
// player (a bot, the headless runner) `policy` answers each video.
#include <functional>

#include "platform/Component.h"

namespace eggspin {

class Button;
class Label;
class SceneObject;
class SimulatedAdNetwork;

class VideoOverlay : public Component {
public:
    static constexpr const char* TypeName = "VideoOverlay";

    enum class Choice {
        Player,      // leave it to the close button
        WatchToEnd,  // sit through it: reward, then close
        CloseEarly,  // close it at once: no reward
    };
    // Asked once for each video that starts; empty means the player decides.
    std::function<Choice()> policy;

    // Set by the session; nullptr (another network) keeps the overlay hidden.
    SimulatedAdNetwork* network = nullptr;

    // ---- scene references (wired by the scene builder) ----
    SceneObject* Screen = nullptr;  // the full-screen panel, hidden while nothing plays
    Label* CaptionLb = nullptr;
    Label* CountdownLb = nullptr;
    Button* CloseBtn = nullptr;

    void Update() override;
    // Bound to the close button.
    void onClickClose();

private:
    bool answered_ = false;  // the policy has had its say on the video on screen
};

}  // namespace eggspin
