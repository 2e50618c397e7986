/*
 * Hands SDL events built in memory straight to a WindowFrontEnd over a small test scene, then
 * checks what reached the game. Pointer and key events end up in the scene world's input state,
 * and the tests step the scene before they read clicks or key presses. Window and quit events show
 * in the scene's pause, focus and quit counters and in HandleEvent's result, which is false once
 * the game is to close.
 */
#include <gtest/gtest.h>

#include "TestScene.h"
#include "app/sdl/InputMapper.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/Button.h"

namespace eggspin {
namespace {

// SDL sets which to SDL_TOUCH_MOUSEID on mouse events it makes from touches; the default 0 stands
// for an ordinary mouse.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyPress(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A button at canvas (100, 200), 100 x 60: logical pixels (410..510, 410..470).
        scene.AddSprite(scene.canvas, "Btn", "ui_button", {100, 200}, {100, 60});
        button = scene.canvas->Find("Btn")->AddComponent<Button>();
        button->onClick = [this] { ++clicks; };
        scene.Step(1.0 / 60);
    }
    void Feed(const SDL_Event& e) { frontEnd.HandleEvent(e); }

    test::TestScene scene;
    MemoryLog log;
    // Built from scene and log, so it must be declared after both; it is then also destroyed
    // before them.
    WindowFrontEnd frontEnd{scene, WindowOptions{}, log};
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(InputMapperTest, MouseClicksLandInCanvasUnits) {
    InputMapper mapper(720, 1280);
    EXPECT_EQ(mapper.LogicalToCanvas(360, 640), (Vec2{0, 0}));
    EXPECT_EQ(mapper.LogicalToCanvas(0, 0), (Vec2{-360, 640}));
    EXPECT_EQ(mapper.LogicalToCanvas(720, 1280), (Vec2{360, -640}));

    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 460, 440));
    // The release is two pixels off the press but still on the button, so it counts as a click.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 462, 441));
    scene.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    // Outside the button: nothing.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 300, 440));
    // Logical x 300 is canvas x -60, left of the button's edge at 50.
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 300, 440));
    scene.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputMapperTest, ATapIsOneClickThoughSdlAlsoSendsMouseEvents) {
    // The button's centre, logical (460, 440), as fractions of the 720 x 1280 canvas.
    const float x = 460.0f / 720, y = 440.0f / 1280;
    Feed(Finger(SDL_FINGERDOWN, x, y));
    // The mouse copy of the same touch; if it were taken as well, the tap could count twice.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 460, 440, SDL_TOUCH_MOUSEID));
    Feed(Finger(SDL_FINGERUP, x, y));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 460, 440, SDL_TOUCH_MOUSEID));
    scene.Step(1.0 / 60);
    EXPECT_EQ(clicks, 1);
    // A second finger while the first is down is not a second pointer.
    Feed(Finger(SDL_FINGERDOWN, x, y, 1));
    Feed(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));
    // Lifting the second finger must not release the pointer the first one still holds, or the
    // click would be lost.
    Feed(Finger(SDL_FINGERUP, 0.1f, 0.1f, 2));
    EXPECT_TRUE(frontEnd.Input().PointerHeld());
    Feed(Finger(SDL_FINGERUP, x, y, 1));
    scene.Step(1.0 / 60);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputMapperTest, KeysMapToGameKeysAndRepeatsAreIgnored) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_SPACE, Key::Start},  {SDLK_RETURN, Key::Start}, {SDLK_f, Key::Speed},
        {SDLK_ESCAPE, Key::Menu},  {SDLK_h, Key::Help},       {SDLK_KP_1, Key::Keypad1},
        {SDLK_KP_6, Key::Keypad6}, {SDLK_LEFT, Key::Left},    {SDLK_z, Key::Other},
    };
    // SDLK_z has no game key of its own and still maps to Key::Other.
    for (const auto& [code, key] : cases) EXPECT_EQ(InputMapper::KeyFor(code), key) << code;

    Feed(KeyPress(SDLK_f));
    Feed(KeyPress(SDLK_h, true));
    scene.Step(1.0 / 60);
    EXPECT_TRUE(scene.world.InputState().KeyPressed(Key::Speed));
    EXPECT_FALSE(scene.world.InputState().KeyPressed(Key::Help));
    EXPECT_TRUE(scene.world.InputState().AnyKeyOrTouch());
}

TEST_F(InputMapperTest, FocusPausesOnceResumesOnceAndQuitClosesOnce) {
    EXPECT_TRUE(frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    // Minimising can bring both events, so the second must not pause the game again.
    EXPECT_TRUE(frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_EQ(scene.pauses, 1);
    EXPECT_TRUE(frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_TRUE(frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_EQ(scene.focuses, 1);
    EXPECT_EQ(scene.quits, 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(frontEnd.HandleEvent(quit));
    // A close after a quit still returns false, but the scene is told only once.
    EXPECT_FALSE(frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_EQ(scene.quits, 1);
}

// Away from the window, the game stands still and goes on where it was; the time away is
// not game time.
TEST_F(InputMapperTest, TheGameStandsStillWhileTheWindowIsAway) {
    frontEnd.StepUnlessAway(0.5);
    const double before = scene.world.Time().time;
    // Makes sure the clock has run, so that the equality below cannot pass on one stuck at zero.
    ASSERT_GT(before, 0.4);
    frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(frontEnd.Away());
    for (int i = 0; i < 30; ++i) frontEnd.StepUnlessAway(0.1);
    // Exact equality on purpose: none of the 3 seconds offered while away may be added.
    EXPECT_EQ(scene.world.Time().time, before);
    frontEnd.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frontEnd.StepUnlessAway(0.1);
    // Only the new 0.1 counts, not 3.1; the tolerance is for rounding.
    EXPECT_NEAR(scene.world.Time().time, before + 0.1, 1e-6);
}

TEST_F(InputMapperTest, QClosesTheGameLikeTheWindow) {
    EXPECT_FALSE(frontEnd.HandleEvent(KeyPress(SDLK_q)));
    EXPECT_EQ(scene.quits, 1);
}

}  // namespace
}  // namespace eggspin
