#pragma once
// Small helpers the scene builders share: make an object, give it a label,
// sprite, button or tween in one line. Builders read as the layout they make.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Anchor.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Math.h"
#include "platform/ModalBackdrop.h"
#include "platform/ModalWindow.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "platform/SpriteNames.h"
#include "platform/TextureWidget.h"
#include "platform/Tween.h"
#include "platform/WindowFeel.h"
#include "platform/World.h"
#include "scene/Look.h"

namespace eggspin::scene {

// Canvas layout (720 x 1280 units, y up, origin at the centre).
namespace Layout {
inline constexpr float kWidth = 720;
inline constexpr float kHeight = 1280;
inline constexpr float kHeaderY = 600;      // level, progress, coins, diamonds, menu
inline constexpr Vec2 kDiskCenter{0, 330};  // the table camera's view of the disk
inline constexpr float kDiskViewSize = 470;
inline constexpr float kHistoryY = 70;     // the ball history row
inline constexpr float kSideGameY = -200;  // centre of the side-game / chance-game area
inline constexpr float kSideGameWidth = 700;
inline constexpr float kSideGameHeight = 470;
inline constexpr float kBetY = -500;   // bet window, result window, start button
inline constexpr float kTrayY = -600;  // egg tray, bingo time, diamond game button
}  // namespace Layout

// The table's parts, each placed against the safe area's edges. Portrait stacks them
// from the top and the bottom edge, and the disk grows into what a tall phone has
// between; landscape puts the disk, the ball history and the egg tray in the left
// column and the header, the boards and the stake row in a right column of 720 units.
// Builders lay a part out on the 720 x 1280 design above; the region moves it.
enum class Region { Header, Disk, History, Board, BetRow, TrayRow, Middle };

struct RegionPlaces {
    Vec2 designCenter;
    AnchorPlace portrait, landscape;
};

inline RegionPlaces PlacesOf(Region region) {
    constexpr float kColumn = 720;                // the right column, and the canvas's least width
    constexpr Vec2 kLeftColumn{0.5f, 0};          // anchor x of the left column's middle (with margin -360)
    constexpr float kLeftRoom = -kColumn - 20;    // the left column's room: the width less the right column
    switch (region) {
        case Region::Header:
            // A thumb's reach below the top edge: the menu button's hit area stays on the screen.
            return {{0, Layout::kHeaderY}, {{0.5f, 1}, {}, {0, -48}}, {{1, 1}, {}, {-kColumn / 2, -48}}};
        case Region::Disk:
            // Up to 1.3 times its size, as far as the height between header and history allows.
            return {Layout::kDiskCenter,
                    {{0.5f, 0.5f}, {}, {0, 330}, 1.3f, {0, Layout::kDiskViewSize}, {1, 1}, {0, -810}},
                    {{kLeftColumn.x, 1}, {}, {-kColumn / 2, -270}, 1.3f, {530, 530}, {1, 1}, {kLeftRoom, -190}}};
        case Region::History:
            return {{0, Layout::kHistoryY},
                    {{0.5f, 0}, {}, {0, 710}},
                    {kLeftColumn, {}, {-kColumn / 2, 145}, 1, {kColumn, 0}, {1, 1}, {kLeftRoom, 0}}};
        case Region::Board:
            return {{0, Layout::kSideGameY}, {{0.5f, 0}, {}, {0, 440}}, {{1, 1}, {}, {-kColumn / 2, -325}}};
        case Region::BetRow:
            return {{0, Layout::kBetY}, {{0.5f, 0}, {}, {0, 148}}, {{1, 1}, {}, {-kColumn / 2, -614}}};
        case Region::TrayRow:
            return {{0, Layout::kTrayY},
                    {{0.5f, 0}, {}, {0, 50}},
                    {kLeftColumn, {}, {-kColumn / 2, 45}, 1, {kColumn, 0}, {1, 1}, {kLeftRoom, 0}}};
        case Region::Middle:
            break;
    }
    return {{0, 0}, {{0.5f, 0.5f}, {}, {0, 0}}, {{0.5f, 0.5f}, {}, {0, 0}}};
}

// Anchors `o` (a child of the canvas, at its place on the design) to its region: it keeps its
// distance from the region's middle, scaled with the region. `scaled` false: the distance is
// kept as it is (a button beside a growing disk must not leave the screen).
inline Anchor* PlaceIn(SceneObject* o, Region region, bool scaled = true) {
    const RegionPlaces r = PlacesOf(region);
    const Vec2 offset{o->localPosition.x - r.designCenter.x, o->localPosition.y - r.designCenter.y};
    auto* a = o->AddComponent<Anchor>();
    a->portrait = r.portrait;
    a->landscape = r.landscape;
    for (AnchorPlace* p : {&a->portrait, &a->landscape}) {
        if (scaled) {
            p->offset = offset;
        } else {
            p->margin = p->margin + offset;
        }
    }
    a->Place(o->world().GetScreen());
    return a;
}

// A window over the table: in the middle, as large as its design or as the screen's height allows.
inline Anchor* PlaceWindow(SceneObject* o, float height) {
    Anchor* a = PlaceIn(o, Region::Middle);
    for (AnchorPlace* p : {&a->portrait, &a->landscape}) {
        p->extent = {0, height + 40};
        p->roomShare = {1, 1};
    }
    // A landscape screen has no height to spare: the window stands in its middle.
    a->landscape.offset.y = 0;
    a->Place(o->world().GetScreen());
    return a;
}

// One place in both arrangements.
inline Anchor* AnchorAt(SceneObject* o, const AnchorPlace& place) {
    auto* a = o->AddComponent<Anchor>();
    a->SetBoth(place);
    a->Place(o->world().GetScreen());
    return a;
}

// A widget as large as the whole screen, notches included (a background, a dim, a tap catcher).
inline Anchor* FillScreen(SceneObject* o) {
    auto* a = o->AddComponent<Anchor>();
    a->fillScreen = true;
    a->Place(o->world().GetScreen());
    return a;
}

// Drawing depth bands.
namespace Depth {
inline constexpr int kBackground = 0;
inline constexpr int kTable = 5;
inline constexpr int kBoard = 10;     // side-game and chance-game boards
inline constexpr int kBoardTop = 30;  // their notices
inline constexpr int kHud = 50;       // header, bet window, tray
inline constexpr int kWindow = 100;   // result, menu, help, offers
inline constexpr int kPopup = 200;
inline constexpr int kOverlay = 300;  // a playing video
}  // namespace Depth

inline SceneObject* Make(SceneObject* parent, std::string name, Vec2 pos = {0, 0}) {
    SceneObject* o = parent->world().CreateObject(std::move(name), parent);
    o->localPosition = {pos.x, pos.y, 0};
    return o;
}

inline Sprite* AddSprite(SceneObject* o, std::string_view spriteName, float w, float h, Color color = Color::White(),
                         int depth = Depth::kBoard) {
    auto* s = o->AddComponent<Sprite>();
    s->spriteName = std::string(spriteName);
    s->width = w;
    s->height = h;
    s->color = color;
    s->depth = depth;
    return s;
}

inline Label* AddLabel(SceneObject* o, std::string_view text, int fontSize, Color color = Color::White(),
                       int depth = Depth::kBoard + 1, float w = 200, float h = 50) {
    auto* l = o->AddComponent<Label>();
    l->text = std::string(text);
    l->fontSize = std::max(fontSize, Type::kLeast);
    l->color = color;
    l->depth = depth;
    l->width = w;
    // A box never shorter than the line it holds.
    l->height = std::max(h, static_cast<float>(l->fontSize) * 1.2f);
    return l;
}

// A child object carrying a label: the usual "Coins/Value" shape.
inline Label* MakeLabel(SceneObject* parent, std::string name, Vec2 pos, std::string_view text, int fontSize,
                        Color color = Color::White(), int depth = Depth::kBoard + 1, float w = 200, float h = 50) {
    return AddLabel(Make(parent, std::move(name), pos), text, fontSize, color, depth, w, h);
}

inline Label* MakeBoldLabel(SceneObject* parent, std::string name, Vec2 pos, std::string_view text, int fontSize,
                            Color color, int depth, float w, float h) {
    Label* l = MakeLabel(parent, std::move(name), pos, text, fontSize, color, depth, w, h);
    l->bold = true;
    return l;
}

// Bold text with an outline: headings, prizes and counts that must read over any board.
inline Label* MakeOutlinedLabel(SceneObject* parent, std::string name, Vec2 pos, std::string_view text, int fontSize,
                                Color color, int depth, float w, float h, Color outline) {
    Label* l = MakeBoldLabel(parent, std::move(name), pos, text, fontSize, color, depth, w, h);
    l->outline = true;
    l->outlineColor = outline;
    return l;
}

inline Sprite* MakeSprite(SceneObject* parent, std::string name, Vec2 pos, std::string_view spriteName, float w,
                          float h, Color color = Color::White(), int depth = Depth::kBoard) {
    return AddSprite(Make(parent, std::move(name), pos), spriteName, w, h, color, depth);
}

inline Button* AddButton(SceneObject* o, std::function<void()> onClick, Vec2 size = {0, 0}) {
    auto* b = o->AddComponent<Button>();
    b->onClick = std::move(onClick);
    b->size = size;
    return b;
}

// Escape and Back close a window the way its close button does.
inline const std::vector<Key> kCloseKeys{Key::Menu, Key::Back};

// Makes the object a window that holds the whole table while it is shown: taps, holds,
// swipes and keys reach it alone, and the backdrop dims everything drawn below `depth`.
inline ModalWindow* MakeModal(SceneObject* window, int depth, std::function<void()> onClose = nullptr,
                              std::vector<Key> closeKeys = {}) {
    auto* modal = window->AddComponent<ModalWindow>();
    modal->depth = depth;
    modal->onClose = std::move(onClose);
    modal->closeKeys = std::move(closeKeys);
    return modal;
}

// The one dim under the topmost open window; `canvas` is the canvas root.
inline void BuildModalBackdrop(SceneObject* canvas) {
    SceneObject* o = Make(canvas, "ModalBackdrop");
    auto* backdrop = o->AddComponent<ModalBackdrop>();
    // It fades in with the first window and out with the last (a canvas-wide widget is never scaled).
    o->AddComponent<WindowFeel>();
    backdrop->dim = AddSprite(o, SpriteNames::Panel, Layout::kWidth, Layout::kHeight, Color(0, 0, 0, 0.55f), 0);
    FillScreen(o);
}

// A labelled push button: sprite background, caption, click handler.
inline Button* MakeButton(SceneObject* parent, std::string name, Vec2 pos, Vec2 size, std::string_view caption,
                          std::function<void()> onClick, Color color = Palette::kPrimary, int depth = Depth::kHud,
                          int fontSize = ButtonStyle::kPrimaryFont) {
    SceneObject* o = Make(parent, std::move(name), pos);
    AddSprite(o, "ui_button", size.x, size.y, color, depth);
    if (!caption.empty()) MakeLabel(o, "Label", {0, 0}, caption, fontSize, Color::White(), depth + 1, size.x, size.y);
    return AddButton(o, std::move(onClick), size);
}

// A close button marked with a cross: the same mark in every language.
inline Button* MakeCloseButton(SceneObject* parent, std::string name, Vec2 pos, float size,
                               std::function<void()> onClick, Color color, int depth) {
    Button* b = MakeButton(parent, std::move(name), pos, {size, size}, "", std::move(onClick), color, depth);
    const float mark = size * 4 / 7;
    MakeSprite(&b->gameObject(), "Icon", {0, 0}, SpriteNames::Close, mark, mark, Color::White(), depth + 1);
    return b;
}

inline Tween* AddPositionTween(SceneObject* o, Vec3 from, Vec3 to, float duration) {
    Tween* t = AddTween(*o, TweenKind::Position, duration);
    t->from = from;
    t->to = to;
    return t;
}

inline Tween* AddScaleTween(SceneObject* o, float from, float to, float duration,
                            TweenCurve curve = TweenCurve::EaseOut) {
    Tween* t = AddTween(*o, TweenKind::Scale, duration);
    t->from = {from, from, from};
    t->to = {to, to, to};
    t->curve = curve;
    return t;
}

inline Tween* AddAlphaTween(SceneObject* o, float from, float to, float duration) {
    Tween* t = AddTween(*o, TweenKind::Alpha, duration);
    t->SetFromTo(from, to);
    return t;
}

// A caption that lands big, holds and fades ("START"): its plate, hidden until played.
// The caller puts the text on it.
inline SceneObject* MakeFlashCaption(SceneObject* parent, std::string name, Vec2 pos, Vec2 size, Color plateColor,
                                     int depth) {
    SceneObject* caption = Make(parent, std::move(name), pos);
    AddSprite(caption, SpriteNames::Panel, size.x, size.y, plateColor, depth);
    AddScaleTween(caption, 3.0f, 1.0f, 0.4f);
    AddAlphaTween(caption, 0, 1, 0.3f);
    AddAlphaTween(caption, 1, 0, 0.3f)->delay = 0.9f;
    caption->SetActive(false);
    return caption;
}

// A notice plate: a panel of `size` and its rim one depth above.
inline SceneObject* MakeFramedPanel(SceneObject* parent, std::string name, Vec2 pos, Vec2 size, Color panelColor,
                                    Color frameColor, int depth) {
    SceneObject* panel = Make(parent, std::move(name), pos);
    AddSprite(panel, SpriteNames::Panel, size.x, size.y, panelColor, depth);
    MakeSprite(panel, "Frame", {0, 0}, SpriteNames::PanelFrame, size.x, size.y, frameColor, depth + 1);
    return panel;
}

inline ParticleSystem* AddParticles(SceneObject* o, float duration, Color color, int count = 24, float spread = 80) {
    auto* p = o->AddComponent<ParticleSystem>();
    p->duration = duration;
    p->color = color;
    p->count = count;
    p->spread = spread;
    return p;
}

}  // namespace eggspin::scene
