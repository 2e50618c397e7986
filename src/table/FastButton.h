#pragma once
// The speed button: plays the ball waves of a normal round at double speed,
// and shows a pause notice while a side game waits for the player.
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace eggspin {

class SceneObject;
class TextureWidget;
class Widget;

class FastButton : public Component {
public:
    static constexpr const char* TypeName = "FastButton";
    static constexpr float kFastScale = 2.0f;
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kRealStepSeconds = 0.02f;

    Widget* pauseInfo = nullptr;           // the pause notice
    SceneObject* fastNowTxtObj = nullptr;  // "fast mode is on"
    bool isFast = false;                   // the player's choice, kept from round to round
    bool isPause = false;                  // a side game has paused fast mode
    bool canPushButton = true;             // the ball waves of a normal round are running
    SequenceHandle flashCol;               // the running flash, or none

    // The button's own image; taken from this object when not wired.
    TextureWidget* image = nullptr;

    void Awake() override;

    void ShowFastButton();
    void CloseFastButton();
    // The button goes at the last landing, but the pace it set lasts until the round's result.
    void CloseFastButtonKeepingPace();
    void EndKeptPace();
    void SetIsFast();
    void SetIsSlow();
    void SetIsPause(bool value);

    Sequence ShowFast();
    Sequence CloseFast();
    Sequence FlashAnimation();
    Sequence ShowPauseInfo();
    Sequence ClosePauseInfo();

    bool IsFlashing() const { return IsRunning(flashCol); }
    // The pace the game goes at when nothing holds it: fast while the player chose it and it is in force.
    float Pace() const { return isFast && (canPushButton || keptPace_) && !isPause ? kFastScale : 1.0f; }

private:
    bool keptPace_ = false;
    void StartFlash();
    void StopFlash();
    void SetImageOpacity(float opacity);
    void SetPauseInfoOpacity(float opacity);
};

}  // namespace eggspin
