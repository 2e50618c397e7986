/*
 * Shows a fixed message window in a small world of its own and counts real time until the notice
 * may close. It takes only the canvas size from GameSession and never creates one, so showing the
 * notice opens no profile.
 */
#include "app/InUseNotice.h"

#include "app/GameSession.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"

namespace eggspin {

using namespace scene;

InUseNotice::InUseNotice(const std::string& message) {
    canvas_ = world_.CreateObject("Canvas");
    // The extra 40 units make the background 760 wide on a canvas of 720, so it reaches 20 units
    // past each edge.
    MakeSprite(canvas_, "Background", {0, 0}, SpriteNames::Panel, GameSession::kCanvasWidth + 40,
               GameSession::kCanvasHeight + 40, Color::Rgba8(24, 18, 52), Depth::kBackground);
    SceneObject* window = Make(canvas_, "InUseWindow", {0, 60});
    MakeSprite(window, "Frame", {0, 0}, SpriteNames::PanelFrame, 640, 360, Color::Rgba8(52, 40, 110), Depth::kWindow);
    Label* title = MakeLabel(window, "Title", {0, 110}, "Eggspin is already running", 38, Color::Rgba8(255, 214, 90),
                             Depth::kWindow + 1, 600, 56);
    title->bold = true;
    MakeLabel(window, "Message", {0, 20}, message, 27, Color::White(), Depth::kWindow + 1, 600, 44);
    MakeLabel(window, "Hint", {0, -40}, "Close the other copy to play here.", 25, Color::White(), Depth::kWindow + 1,
              600, 40);
    MakeLabel(window, "Closing", {0, -120}, "This window closes by itself.", 22, Color::Rgba8(190, 180, 230),
              Depth::kWindow + 1, 600, 36);
    world_.Step(0);
}

void InUseNotice::Step(double realSeconds) {
    world_.Step(realSeconds);
    // A tap at 0.3 s is ignored, one at 0.6 s ends the notice, and with no input it ends at 6 s.
    // Once set, finished_ is not cleared again.
    shown_ += realSeconds;
    // A tap or a key says it was read; a short grace keeps the click that started the
    // game from closing it unseen.
    if (shown_ >= kShownSeconds || (shown_ > 0.5 && world_.InputState().AnyKeyOrTouch())) finished_ = true;
}

}  // namespace eggspin
