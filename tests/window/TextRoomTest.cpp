// Every text, as it is drawn in each language on each phone both ways round, keeps to its
// room: its glyphs (their real top and bottom, the outline included) stay on the panel or
// window it sits on, clear of a button's edge when it is the button's word, and clear of
// every neighbouring text, icon and button it is not part of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/GameSession.h"
#include "app/draw/FontCache.h"
#include "app/draw/StbTextRasteriser.h"
#include "core/GameTexts.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutProbe.h"
#include "platform/ModalWindow.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteNames.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "support/EveryScreen.h"
#include "table/FirstRunGuide.h"

namespace eggspin {
namespace {

const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

using test::OnEveryScreen;
using test::Phone;

const Phone kPhones[] = {
    {"360x640", 360, 640, {0, 24, 0, 16}},
    {"412x915", 412, 915, {0, 32, 0, 20}},
    {"915x412", 915, 412, {32, 0, 32, 20}},
};

// The room a button's word keeps from the button's sides and from its top and bottom, in CSS
// px: the face is a little smaller than the button, and a word up to its rim looks crammed.
constexpr float kButtonSideRoomCss = 6;
constexpr float kButtonEdgeRoomCss = 3;
// The room a text keeps inside the pill or tag it alone is written on, at its ends and at its
// top and bottom, in CSS px: a word that fills its pill end to end reads as spilling over.
constexpr float kPlateSideRoomCss = 2;
constexpr float kPlateEdgeRoomCss = 1;
// The least gap between two texts, and between a text and a button beside it, in CSS px.
constexpr float kTextGapCss = 1;
constexpr float kButtonGapCss = 1;
// What the phones draw at: two device pixels a CSS px.
constexpr float kDevicePixelsPerCss = 2;

// Where a rendering's glyphs are, in its pixels (top-left origin, y down).
struct InkBox {
    bool any = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom one past the last inked pixel
    int width = 0, height = 0;                     // of the whole rendering
};

class InkMeter {
public:
    explicit InkMeter(StbTextRasteriser& font) : font_(font) {}

    const InkBox& Of(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align) {
        auto key = std::make_tuple(std::string(text), pixelSize, bold, outlinePx, static_cast<int>(align));
        auto it = known_.find(key);
        if (it != known_.end()) return it->second;
        InkBox box;
        if (font_.Render(text, pixelSize, bold, outlinePx, align, image_)) {
            box.width = image_.width;
            box.height = image_.height;
            box.left = image_.width, box.top = image_.height;
            for (int y = 0; y < image_.height; ++y)
                for (int x = 0; x < image_.width; ++x) {
                    // A faint fringe is anti-aliasing, not a glyph's edge.
                    if ((image_.pixels[static_cast<size_t>(y * image_.width + x)] >> 24) < 48) continue;
                    box.any = true;
                    box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
                    box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
                }
        }
        return known_.emplace(std::move(key), box).first->second;
    }

private:
    StbTextRasteriser& font_;
    ArgbImage image_;
    std::map<std::tuple<std::string, int, bool, int, int>, InkBox> known_;
};

// Something drawn on the canvas that a text may sit on or run into.
struct Drawn {
    const SceneObject* object = nullptr;
    const Widget* widget = nullptr;
    CanvasRect rect;  // a text's: where its glyphs are
    int depth = 0;
    size_t order = 0;  // tree order: at equal depth, later is drawn above
    const Label* label = nullptr;
    std::string text;  // a text as the language shows it
    bool decoration = false;  // a light, a shadow, the pointing hand: laid over on purpose
    bool round = false;       // a coin, an egg, a ball: only the ellipse in its box is drawn
    bool opaque = false;      // hides what is drawn below it

    bool DrawnBelow(const Drawn& o) const { return depth < o.depth || (depth == o.depth && order < o.order); }
    bool Holds(Vec2 p) const {
        if (!round) return p.x >= rect.left && p.x <= rect.right && p.y >= rect.bottom && p.y <= rect.top;
        const float rx = rect.Width() / 2, ry = rect.Height() / 2;
        const float dx = (p.x - (rect.left + rx)) / rx, dy = (p.y - (rect.bottom + ry)) / ry;
        return dx * dx + dy * dy <= 1;
    }
    // Whether it is drawn anywhere inside `r`.
    bool Meets(CanvasRect r) const {
        if (!rect.Overlaps(r)) return false;
        if (!round) return true;
        // The point of `r` nearest the ellipse's middle.
        const Vec2 c{(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
        return Holds({std::clamp(c.x, r.left, r.right), std::clamp(c.y, r.bottom, r.top)});
    }
};

// A pill or tag drawn to carry one text: a panel whose object holds no other words.
bool IsTag(const Drawn& d) {
    const auto* sprite = dynamic_cast<const Sprite*>(d.widget);
    if (!sprite) return false;
    const std::string& n = sprite->spriteName;
    if (n != SpriteNames::Panel && n != SpriteNames::PanelFrame && n != SpriteNames::Square) return false;
    std::vector<Label*> labels;
    d.object->GetComponentsInChildren(labels, false);
    return labels.size() == 1;
}

bool IsRound(std::string_view sprite) {
    namespace N = SpriteNames;
    return sprite == N::Circle || sprite == N::Ring || sprite == N::Ball || sprite == N::Coin || sprite == N::RcCoin ||
           sprite == N::Bubble || sprite == N::Star || sprite.starts_with("egg_");
}

// The first round's coach mark and the popups (a "+50" rising from the coins) lie over the
// table as layers of their own: they point at what they tell about, and what lies below them
// is not their neighbour.
constexpr int kPopupDepth = 200;
const void* LayerOf(const Drawn& d) {
    for (const SceneObject* o = d.object; o; o = o->parent())
        if (o->parent() && o->parent()->GetComponent<FirstRunGuide>() && o->name == "Guide") return o;
    static const int popups = 0;
    return d.depth >= kPopupDepth ? &popups : nullptr;
}

// A notice laid over a board covers the board's words on purpose (a stage's caption over the
// ladder, opaque so that the ladder's figures do not show through).
constexpr int kBoardTopDepth = 30, kHudDepth = 50;
bool NoticeOverBoard(const Drawn& notice, const Drawn& text) {
    return text.depth < kBoardTopDepth && notice.depth >= kBoardTopDepth && notice.depth < kHudDepth;
}

bool Below(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

float Opacity(const SceneObject& o) {
    float a = 1;
    for (const SceneObject* p = &o; p; p = p->parent()) a *= p->alpha;
    return a;
}

// Something on its way in or out (a flash caption growing, a notice fading) is looked at once
// it has come to rest, in the screens that hold it still; a looping tween is its rest.
bool Moving(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        std::vector<Tween*> tweens;
        p->GetComponents(tweens);
        for (const Tween* t : tweens)
            if (t->IsPlaying() && t->style == TweenStyle::Once) return true;
    }
    return false;
}

// Turned objects (a spinning mark, a tilted badge) are left out: their boxes are not upright.
bool Upright(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (std::fabs(p->localEulerAngles.z) > 0.01f) return false;
    return true;
}

CanvasRect Inset(CanvasRect r, float by) { return {r.left + by, r.bottom + by, r.right - by, r.top - by}; }
CanvasRect Inset(CanvasRect r, float x, float y) { return {r.left + x, r.bottom + y, r.right - x, r.top - y}; }

std::string PathOf(const SceneObject* o) {
    std::string path;
    for (int i = 0; o && i < 3; o = o->parent(), ++i) path = o->name + (path.empty() ? "" : "/" + path);
    return path;
}

std::string Describe(const CanvasRect& r, const Screen& s) {
    std::ostringstream out;
    out << "[" << std::lround(s.Css(r.left + s.size.x / 2)) << "," << std::lround(s.Css(s.size.y / 2 - r.top)) << " "
        << std::lround(s.Css(r.Width())) << "x" << std::lround(s.Css(r.Height())) << " css]";
    return out.str();
}

std::string Name(const Drawn& d) {
    if (d.label) return "\"" + d.text + "\" (" + PathOf(d.object) + ")";
    const auto* sprite = dynamic_cast<const Sprite*>(d.widget);
    return PathOf(d.object) + (sprite ? " [" + sprite->spriteName + "]" : "");
}

class Room {
public:
    Room(InkMeter& ink, const TextTable& texts) : ink_(ink), texts_(texts) {}

    // What is drawn now on the canvas (or on the topmost window, while one is open).
    std::vector<Drawn> Collect(World& world, const SceneObject& canvas) {
        const Screen& screen = world.GetScreen();
        const CanvasRect whole = screen.Whole();
        const ModalWindow* top = world.TopWindow();
        std::vector<Widget*> widgets;
        canvas.GetComponentsInChildren(widgets, false);
        std::vector<Drawn> out;
        for (size_t i = 0; i < widgets.size(); ++i) {
            const Widget* w = widgets[i];
            const SceneObject& o = w->gameObject();
            if (!w->IsActiveAndEnabled() || w->color.a * Opacity(o) <= 0.01f || !Upright(o) || Moving(o)) continue;
            if (top && !Below(&o, &top->gameObject())) continue;
            Drawn d;
            d.object = &o, d.widget = w, d.depth = w->depth, d.order = i;
            const Vec3 c = o.WorldPosition(), s = o.WorldScale();
            if (const auto* l = dynamic_cast<const Label*>(w)) {
                if (l->ShownText().empty() || l->fontSize <= 0) continue;
                std::string scratch;
                d.label = l;
                d.text = std::string(texts_.Translate(l->ShownText(), scratch));
                d.rect = InkOf(*l, d.text, screen);
            } else {
                const float hw = std::fabs(w->width * s.x) / 2, hh = std::fabs(w->height * s.y) / 2;
                d.rect = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
                if (const auto* sprite = dynamic_cast<const Sprite*>(w)) {
                    const std::string& n = sprite->spriteName;
                    d.decoration = n == SpriteNames::Glow || n == SpriteNames::Shadow || n == SpriteNames::Hand;
                    d.round = IsRound(n);
                }
                // A dim over the board (a lock) hides what is below it from the eye as a panel does.
                d.opaque = w->color.a * Opacity(o) >= 0.5f;
                // The one dim under an open window.
                if (o.name == "ModalBackdrop") d.decoration = true;
            }
            if (d.rect.Width() <= 0 || d.rect.Height() <= 0 || !d.rect.Overlaps(whole)) continue;
            out.push_back(std::move(d));
        }
        // A text under a panel drawn over it (a button's word while its countdown covers it) is not seen.
        std::erase_if(out, [&out](const Drawn& text) {
            if (!text.label) return false;
            return std::any_of(out.begin(), out.end(), [&text](const Drawn& d) {
                return !d.label && d.opaque && !d.round && !d.decoration && text.DrawnBelow(d) && text.rect.Inside(d.rect, 0);
            });
        });
        return out;
    }

    // Everything wrong with where the texts are drawn.
    std::string Faults(World& world, const SceneObject& canvas) {
        const Screen& screen = world.GetScreen();
        const std::vector<Drawn> drawn = Collect(world, canvas);
        std::ostringstream out;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const Drawn& text = drawn[i];
            if (!text.label || !TextTable::HasWords(text.label->ShownText())) continue;
            const SceneObject& o = *text.object;
            const Vec3 c = o.WorldPosition();
            const Vec2 anchor{c.x, c.y};
            // What it sits on: the topmost surface drawn below it under its middle.
            const Drawn* surface = nullptr;
            for (const Drawn& d : drawn) {
                if (d.label || d.decoration || !d.DrawnBelow(text) || !d.Holds(anchor)) continue;
                if (!surface || surface->DrawnBelow(d)) surface = &d;
            }
            CanvasRect room = surface ? surface->rect : screen.Whole();
            const SceneObject* holder = o.parent();
            const Button* button = holder ? holder->GetComponent<Button>() : nullptr;
            if (button && surface && surface->object == holder)
                room = Inset(room, kButtonSideRoomCss / screen.cssPerUnit, kButtonEdgeRoomCss / screen.cssPerUnit);
            else if (surface && IsTag(*surface))
                room = Inset(room, kPlateSideRoomCss / screen.cssPerUnit, kPlateEdgeRoomCss / screen.cssPerUnit);
            const bool onItsSurface = text.rect.Inside(room, 0.5f);
            if (!onItsSurface)
                out << "\n  \"" << text.text << "\" (" << PathOf(&o) << ") " << Describe(text.rect, screen)
                    << (button ? " comes within " + std::to_string(int(kButtonSideRoomCss)) + " px of the edge of its button "
                               : std::string(" runs off "))
                    << (surface ? Name(*surface) : std::string("the screen")) << " "
                    << Describe(surface ? surface->rect : room, screen);
            // Its neighbours: what it is not part of and does not sit on.
            for (size_t j = 0; j < drawn.size(); ++j) {
                const Drawn& other = drawn[j];
                if (j == i || other.decoration || other.object == &o) continue;
                if (LayerOf(other) != LayerOf(text)) continue;
                if (!other.label && NoticeOverBoard(other, text)) continue;
                if (Below(&o, other.object) || Below(other.object, &o)) continue;
                if (!other.label && other.Holds(anchor)) continue;
                // Hidden under the surface the text keeps to.
                if (surface && onItsSurface && surface->opaque && other.DrawnBelow(*surface)) continue;
                // Two texts are told once.
                if (other.label && TextTable::HasWords(other.label->ShownText()) && j < i) continue;
                // Two texts keep a hair apart ("won" and its figure must not run together).
                const bool isButton = !other.label && other.object->GetComponent<Button>();
                const float apart = other.label ? kTextGapCss / screen.cssPerUnit
                                    : isButton  ? kButtonGapCss / screen.cssPerUnit
                                                : -0.5f;
                if (!other.Meets(Inset(text.rect, -apart))) continue;
                out << "\n  \"" << text.text << "\" (" << PathOf(&o) << ") " << Describe(text.rect, screen)
                    << " touches " << Name(other) << " " << Describe(other.rect, screen);
            }
        }
        return out.str();
    }

private:
    // Where the label's glyphs land on the canvas, as the renderer lays its picture.
    CanvasRect InkOf(const Label& l, std::string_view text, const Screen& screen) {
        const SceneObject& o = l.gameObject();
        const Vec3 c = o.WorldPosition(), s = o.WorldScale();
        const float units = static_cast<float>(l.fontSize) * std::fabs(s.y);
        const int px = FontCache::SizeStep(screen.Css(units) * kDevicePixelsPerCss);
        const int outlinePx = l.outline ? FontCache::OutlineFor(px) : 0;
        const InkBox& fill = ink_.Of(text, px, l.bold, 0, l.align);
        const InkBox& box = l.outline ? ink_.Of(text, px, l.bold, outlinePx, l.align) : fill;
        if (!box.any) return {};
        // Label units per rendered pixel; the picture is centred on the object, or held to a side.
        const float k = static_cast<float>(l.fontSize) / static_cast<float>(px);
        const float tw = static_cast<float>(fill.width) * k, th = static_cast<float>(fill.height) * k;
        float x0 = -tw / 2;
        if (l.align == TextAlign::Left) x0 = -l.width / 2;
        if (l.align == TextAlign::Right) x0 = l.width / 2 - tw;
        const float pad = static_cast<float>(l.outline ? outlinePx : 0) * k;
        const float left = x0 - pad + static_cast<float>(box.left) * k;
        const float right = x0 - pad + static_cast<float>(box.right) * k;
        const float top = th / 2 + pad - static_cast<float>(box.top) * k;
        const float bottom = th / 2 + pad - static_cast<float>(box.bottom) * k;
        const float sx = std::fabs(s.x), sy = std::fabs(s.y);
        return {c.x + left * sx, c.y + bottom * sy, c.x + right * sx, c.y + top * sy};
    }

    InkMeter& ink_;
    const TextTable& texts_;
};

TEST(TextRoom, EveryTextKeepsToItsRoomInEveryLanguageOnEveryPhone) {
    StbTextRasteriser font(kFont);
    ASSERT_TRUE(font.Ready()) << font.Error();
    InkMeter ink(font);
    std::string faults;
    OnEveryScreen(kPhones, [&](const std::string& name, const Phone& phone, GameSession& session) {
        for (Language l : kLanguages) {
            Room room(ink, TextsOf(l));
            const std::string found = room.Faults(session.world(), *session.CanvasRoot());
            if (!found.empty())
                faults += "\n" + name + " at " + phone.name + " in " + std::string(TextsOf(l).Code()) + ":" + found;
        }
    });
    EXPECT_TRUE(faults.empty()) << faults;
}

// Words the game keeps in every language: its cry on a full card, the keys' names on a keyboard.
bool KeptAsItIs(std::string_view word) {
    static const std::set<std::string_view> kept = {"BINGO", "Esc", "Enter", "F", "H", "Q"};
    return kept.contains(word);
}

TEST(TextRoom, AToursTextsInChineseAndJapaneseHoldNoEnglishWord) {
    std::set<std::string> english;
    OnEveryScreen(kPhones, [&](const std::string& name, const Phone& phone, GameSession& session) {
        if (&phone != &kPhones[0]) return;
        for (Language l : {Language::Chinese, Language::Japanese}) {
            const TextTable& table = TextsOf(l);
            for (const ShownText& shown : ShownTexts(session.world(), *session.CanvasRoot())) {
                if (IsUntranslatedName(shown.text) || shown.text.find("://") != std::string::npos) continue;
                std::string scratch;
                const std::string_view text = table.Translate(shown.text, scratch);
                // Each run of Latin letters is a word.
                for (size_t i = 0; i < text.size();) {
                    auto latin = [&](size_t k) { return k < text.size() && std::isalpha(static_cast<unsigned char>(text[k])); };
                    if (!latin(i)) {
                        ++i;
                        continue;
                    }
                    size_t end = i;
                    while (latin(end)) ++end;
                    const std::string_view word = text.substr(i, end - i);
                    if (!KeptAsItIs(word))
                        english.insert(std::string(table.Code()) + " " + name + ": \"" + std::string(text) + "\" (" +
                                       shown.object->name + ")");
                    i = end;
                }
            }
        }
    });
    std::string found;
    for (const std::string& e : english) found += "\n  " + e;
    EXPECT_TRUE(found.empty()) << "English words shown:" << found;
}

}  // namespace
}  // namespace eggspin
