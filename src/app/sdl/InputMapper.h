#pragma once
// Turns SDL's mouse, touch and key events into the game's input, in canvas units
// (y up, origin at the centre). Mouse events that SDL makes up from touches are
// dropped, so one tap is one click; only the first finger down is followed.
#include <SDL.h>

#include "platform/Input.h"
#include "platform/Math.h"

namespace eggspin {

class InputMapper {
public:
    enum class Action { None, Quit };

    InputMapper(float canvasWidth, float canvasHeight) : canvasWidth_(canvasWidth), canvasHeight_(canvasHeight) {}

    // Event coordinates arrive in the renderer's logical pixels (SDL converts them
    // once a logical size is set); touches arrive as 0..1 across that area.
    Action Handle(const SDL_Event& event, Input& input);

    // The canvas took a new shape (the window was resized).
    void SetCanvasSize(float canvasWidth, float canvasHeight) {
        canvasWidth_ = canvasWidth;
        canvasHeight_ = canvasHeight;
    }
    Vec2 LogicalToCanvas(float x, float y) const { return {x - canvasWidth_ / 2, canvasHeight_ / 2 - y}; }
    static Key KeyFor(SDL_Keycode key);
    bool PointerHeld() const { return mouseHeld_ || fingerHeld_; }

private:
    float canvasWidth_;
    float canvasHeight_;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace eggspin
