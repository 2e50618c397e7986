/*
 * Builds a hidden full-screen modal: a holder object carries the VideoOverlay component, and one
 * child screen holds the film picture, caption, countdown and close button. The component's
 * pointers are filled in as the parts are built.
 */
#include "scene/VideoOverlayScene.h"

#include "ads/VideoOverlay.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"

namespace eggspin {
namespace {

using namespace scene;

constexpr Color kScreen = Color::Rgba8(8, 6, 18, 250);
constexpr Color kFilm = Color::Rgba8(40, 34, 90);
constexpr Color kGold = Palette::kGold;

}  // namespace

VideoOverlay* BuildVideoOverlay(SceneObject* canvas) {
    // Base for the layering: screen at d, film at d + 1, play arrow and texts at d + 2, close
    // button at d + 3.
    const int d = Depth::kOverlay;
    SceneObject* holder = Make(canvas, "VideoOverlay");
    auto* overlay = holder->AddComponent<VideoOverlay>();

    SceneObject* screen = Make(holder, "Screen");
    AddSprite(screen, SpriteNames::Panel, Layout::kWidth, Layout::kHeight, kScreen, d);
    // Above every other window: while it plays, nothing else may be pressed.
    MakeModal(screen, d);
    AddButton(screen, nullptr, {Layout::kWidth, Layout::kHeight});
    FillScreen(screen);

    SceneObject* film = Make(screen, "Film", {0, 80});
    AddSprite(film, SpriteNames::Panel, 640, 360, kFilm, d + 1);
    MakeSprite(film, "Play", {0, 0}, SpriteNames::ArrowRight, 120, 120, Color::Rgba8(255, 255, 255, 200), d + 2);

    overlay->CaptionLb = MakeLabel(screen, "Caption", {0, -170}, "Your reward in", 34, Color::White(), d + 2, 600, 50);
    overlay->CountdownLb = MakeLabel(screen, "Countdown", {0, -240}, "0", 72, kGold, d + 2, 300, 90);
    overlay->CountdownLb->bold = true;

    // The handler keeps a raw overlay pointer, which works as long as button and component live
    // together under the holder.
    Button* close = MakeCloseButton(screen, "CloseBtn", {290, 560}, 84, [overlay] { overlay->onClickClose(); },
                                    Palette::kSecondary, d + 3);
    // In the safe area's top right corner, on any screen.
    AnchorAt(&close->gameObject(), {{1, 1}, {}, {-70, -80}});
    overlay->CloseBtn = close;

    // Only the child goes inactive; the holder with the component stays as it is.
    screen->SetActive(false);
    overlay->Screen = screen;
    return overlay;
}

}  // namespace eggspin
