#pragma once
// Pointer and key input of one frame. The front-end (or a test) queues events;
// the World routes them at the start of the next frame: a press goes to the
// topmost enabled button under the pointer, a release to the button that was
// pressed, and a click when press and release hit the same button. While a
// window is open (ModalWindow) every event belongs to the topmost one: only its
// buttons and lists take the pointer, and only code inside it sees the keys.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace eggspin {

class Button;
class ModalWindow;
class SceneObject;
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

    // This frame, for the table (pressed while no window was open).
    bool AnyKeyOrTouch() const { return anyThisFrame_; }
    bool KeyPressed(Key key) const { return KeyPressedIn(key, nullptr); }
    // This frame, for code on `reader`: pressed while the window it sits in was the topmost
    // (or, outside every window, while none was open).
    bool KeyPressed(Key key, const SceneObject& reader) const;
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
    struct RoutedKey {
        Key key;
        const ModalWindow* owner;  // the topmost window when it was pressed, nullptr: the table
    };
    bool KeyPressedIn(Key key, const ModalWindow* window) const;

    std::vector<Event> queued_;
    std::vector<RoutedKey> keysThisFrame_;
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
