#pragma once
// Pointer and key input of one frame. The front-end (or a test) queues events;
// the World routes them at the start of the next frame: a press goes to the
// topmost enabled button under the pointer, a release to the button that was
// pressed, and a click when press and release hit the same button.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace eggspin {

class Button;
class ScrollList;

// Keys the game understands (the front-end maps its own codes onto these).
enum class Key : uint8_t {
    Other,
    Start,
    Speed,
    Menu,
    Quit,
    Help,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Left,
    Right,
    Up,
    Down,
    Confirm,
    Back,
};

class Input {
public:
    void PointerDown(Vec2 canvas);
    void PointerMove(Vec2 canvas);
    void PointerUp(Vec2 canvas);
    void KeyDown(Key key);

    // This frame.
    bool AnyKeyOrTouch() const { return anyThisFrame_; }
    bool KeyPressed(Key key) const;
    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    Button* PressedButton() const { return pressed_; }
    // A button this frame's taps went down on, and one they found disabled (a refused tap).
    Button* PressedThisFrame() const { return pressedThisFrame_; }
    Button* RefusedThisFrame() const { return refusedThisFrame_; }

private:
    friend class World;
    struct Event {
        enum Kind : uint8_t { Down, Move, Up, KeyPress } kind;
        Vec2 pos;
        Key key;
    };
    std::vector<Event> queued_;
    std::vector<Key> keysThisFrame_;
    Button* pressed_ = nullptr;
    Button* pressedThisFrame_ = nullptr;
    Button* refusedThisFrame_ = nullptr;
    ScrollList* dragging_ = nullptr;
    Vec2 position_;
    Vec2 downAt_;
    bool held_ = false;
    bool anyThisFrame_ = false;
};

}  // namespace eggspin
