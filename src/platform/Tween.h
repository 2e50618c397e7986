#pragma once
// Animates one property of its object from a start to an end value over a
// duration: position, scale, rotation, alpha, colour or fill. A tween plays
// while enabled and switches itself off when it reaches the end (once), or
// goes on (loop, ping-pong). Several can sit on one object; GetTween finds
// "the second alpha tween" by kind and index.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class SceneObject;

enum class TweenKind { Position, Scale, Rotation, Alpha, Color, Fill };
enum class TweenStyle { Once, Loop, PingPong };
enum class TweenCurve { Linear, EaseInOut, EaseOut, Overshoot };

class Tween : public Cloneable<Tween> {
public:
    explicit Tween(TweenKind k = TweenKind::Position) : kind(k) { StartDisabled(); }

    TweenKind kind;
    TweenStyle style = TweenStyle::Once;
    TweenCurve curve = TweenCurve::Linear;
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = false;
    // From and to: vectors for position, scale and rotation; x for alpha and fill; colours for colour.
    Vec3 from, to;
    Color fromColor = Color::White(), toColor = Color::White();

    void SetFromTo(float a, float b) {
        from = {a, 0, 0};
        to = {b, 0, 0};
    }
    // Back to the start value, without playing.
    void ResetToBeginning();
    // Plays (on) towards the end from where it stands.
    void PlayForward();
    void PlayReverse();
    // Reset and play: "play from the beginning".
    void Restart() {
        ResetToBeginning();
        PlayForward();
    }
    bool IsPlaying() const { return enabled(); }
    float Factor() const { return factor_; }
    void Sample(float factor);

    void Update() override;

private:
    float factor_ = 0;
    float delayLeft_ = 0;
    float direction_ = 1;
};

Tween* GetTween(const SceneObject& object, TweenKind kind, int index = 0);
Tween* AddTween(SceneObject& object, TweenKind kind, float duration);

}  // namespace eggspin
