/*
 * Handle translates one SDL event into at most one call on Input, and returns a quit request to
 * its caller instead of forwarding it. Two held flags and a finger id carry state between events:
 * a press sets them, and moves and releases count just while the matching flag is set, so mouse
 * and finger never drive the pointer together. Positions go through LogicalToCanvas first, key
 * codes through KeyFor.
 */
#include "app/sdl/InputMapper.h"

namespace eggspin {

Key InputMapper::KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Start;
        case SDLK_f:
            return Key::Speed;
        case SDLK_ESCAPE:
            return Key::Menu;
        case SDLK_q:
            return Key::Quit;
        case SDLK_h:
            return Key::Help;
        case SDLK_KP_1:
        case SDLK_1:
            return Key::Keypad1;
        case SDLK_KP_2:
        case SDLK_2:
            return Key::Keypad2;
        case SDLK_KP_3:
        case SDLK_3:
            return Key::Keypad3;
        case SDLK_KP_4:
        case SDLK_4:
            return Key::Keypad4;
        case SDLK_KP_5:
        case SDLK_5:
            return Key::Keypad5;
        case SDLK_KP_6:
        case SDLK_6:
            return Key::Keypad6;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            // Unmapped keys are not dropped: Handle still passes Key::Other to KeyDown.
            return Key::Other;
    }
}

InputMapper::Action InputMapper::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_) break;
            mouseHeld_ = true;
            input.PointerDown(LogicalToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held stops here, so hovering does not reach Input.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            input.PointerMove(LogicalToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            input.PointerUp(LogicalToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (fingerHeld_ || mouseHeld_) break;
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            // Touch fractions become logical pixels before the shift to canvas units. On an 800 by
            // 600 canvas, (0.75, 0.25) becomes (600, 150) and then (200, 150).
            input.PointerDown(LogicalToCanvas(e.tfinger.x * canvasWidth_, e.tfinger.y * canvasHeight_));
            break;
        case SDL_FINGERMOTION:
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            input.PointerMove(LogicalToCanvas(e.tfinger.x * canvasWidth_, e.tfinger.y * canvasHeight_));
            break;
        case SDL_FINGERUP:
            // Lifting a second finger must not end the drag of the first, hence the id check as
            // well as the flag.
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            fingerHeld_ = false;
            input.PointerUp(LogicalToCanvas(e.tfinger.x * canvasWidth_, e.tfinger.y * canvasHeight_));
            break;
        case SDL_KEYDOWN: {
            // Holding a key down produces one KeyDown, since SDL's auto-repeat events are skipped.
            if (e.key.repeat) break;
            const Key key = KeyFor(e.key.keysym.sym);
            // Q closes the game the way the window's close button does.
            if (key == Key::Quit) return Action::Quit;
            input.KeyDown(key);
            break;
        }
        default:
            break;
    }
    return Action::None;
}

}  // namespace eggspin
