#pragma once
// A new player's first round, guided by coach marks: "choose a game", "set a
// stake", "press START", and in BingoLand's think time "tap a corner to turn
// it". Each mark goes when the player has done what it asks; SKIP ends the
// guide at once. It is shown once: finished or skipped, the save remembers it.
// It only watches the table and points; it never holds a tap back.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class GeneralGameUIManager;
class Label;
class SceneObject;

class FirstRunGuide : public Component {
public:
    enum class Step { Off, ChooseGame, SetStake, PressStart, WaitForThink, TurnCorner, RoundEnd };

    GeneralGameUIManager* controller = nullptr;
    std::function<bool()> inThinkTime;  // BingoLand's think time: its corners can be turned
    // The coach mark: a bubble with its text, a ring round what to tap and a hand pointing at it.
    SceneObject* mark = nullptr;
    SceneObject* bubble = nullptr;
    Label* text = nullptr;
    SceneObject* ring = nullptr;
    SceneObject* hand = nullptr;
    // What each step points at.
    SceneObject* gameArrow = nullptr;
    SceneObject* stakeButton = nullptr;
    SceneObject* startButton = nullptr;
    SceneObject* corner = nullptr;

    static constexpr std::string_view kChooseGame = "choose a game";
    static constexpr std::string_view kSetStake = "set a stake";
    static constexpr std::string_view kPressStart = "press START";
    static constexpr std::string_view kTurnCorner = "tap a corner to turn it";

    Step CurrentStep() const { return step_; }
    // Ends the guide for good (the SKIP button).
    void Skip();

    void Start() override;
    void Update() override;

private:
    // The side game in front of the player (-1 without a list).
    int32_t frontGame() const;
    void Go(Step step);
    void Finish();
    // The bubble stands `bubbleOffset` from the target, kept on the screen and off the target.
    void Point(SceneObject* target, std::string_view caption, float bubbleX, float bubbleY);
    void PlaceBubble(Vec3 target, float targetHalfHeight);

    Step step_ = Step::Off;
    int32_t startGame_ = -1;
    float clock_ = 0;
    SceneObject* target_ = nullptr;
    SceneObject* ringTarget_ = nullptr;
    Vec2 bubbleOffset_{0, 0};
    Vec2 ringSize_{90, 90};  // the ring's size round the whole target, before the screen's edges
};

}  // namespace eggspin
