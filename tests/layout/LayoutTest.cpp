#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/draw/StbTextRasteriser.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutProbe.h"
#include "platform/ModalWindow.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteNames.h"
#include "platform/Widget.h"
#include "platform/World.h"
#include "support/EveryScreen.h"

namespace eggspin {
namespace {

using test::Phone;

const Phone kPhones[] = {
    {"360x640", 360, 640, {0, 24, 0, 16}},    {"390x844", 390, 844, {0, 47, 0, 34}},
    {"412x915", 412, 915, {0, 32, 0, 20}},    {"820x1180", 820, 1180, {0, 24, 0, 20}},
    {"915x412", 915, 412, {32, 0, 32, 20}},   {"844x390", 844, 390, {47, 0, 47, 21}},
};

// Windows whose words are read, not glanced at: rules, help and notices.
const std::set<std::string> kReadingScreens = {"rules", "help", "diamondrules", "support", "offer", "menu"};

std::string Describe(const CanvasRect& r, const Screen& s) {
    std::ostringstream out;
    out << "[" << std::lround(s.Css(r.left)) << "," << std::lround(s.Css(-r.top)) << " " << std::lround(s.Css(r.Width()))
        << "x" << std::lround(s.Css(r.Height())) << " css]";
    return out.str();
}

bool Below(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// How far an object is turned on the canvas, in degrees.
float Turn(const SceneObject& o) {
    float degrees = 0;
    for (const SceneObject* p = &o; p; p = p->parent()) degrees += p->localEulerAngles.z;
    return degrees;
}

// The canvas rectangle that holds `local` (units about the object's middle, scaled) as drawn.
CanvasRect Placed(const SceneObject& o, const CanvasRect& local) {
    const Vec3 c = o.WorldPosition(), s = o.WorldScale();
    const float a = Turn(o) * 3.14159265f / 180, cs = std::cos(a), sn = std::sin(a);
    CanvasRect out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float x : {local.left, local.right})
        for (const float y : {local.bottom, local.top}) {
            const float px = x * std::fabs(s.x), py = y * std::fabs(s.y);
            const float wx = c.x + px * cs - py * sn, wy = c.y + px * sn + py * cs;
            out = {std::min(out.left, wx), std::min(out.bottom, wy), std::max(out.right, wx), std::max(out.top, wy)};
        }
    return out;
}

// Where each text's letters lie on the canvas, as the game's font lays them out.
class Letters {
public:
    Letters() : font_("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") {}
    bool Ready() const { return font_.Ready(); }

    CanvasRect Of(const ShownText& t) {
        const Label* l = t.object->GetComponent<Label>();
        const Ink& ink = Measure(t.text, l->fontSize, l->bold);
        // The picture's middle: the label's, or moved to the edge it is aligned to.
        const float mid = l->align == TextAlign::Left    ? (ink.picture - l->width) / 2
                          : l->align == TextAlign::Right ? (l->width - ink.picture) / 2
                                                         : 0;
        const CanvasRect& r = ink.letters;
        return Placed(*t.object, {mid + r.left, r.bottom, mid + r.right, r.top});
    }

private:
    struct Ink {
        CanvasRect letters;  // the inked pixels' bounds, from the picture's middle
        float picture = 0;   // the picture's width
    };
    const Ink& Measure(const std::string& text, int fontSize, bool bold) {
        const std::string key = text + (bold ? "|b" : "|") + std::to_string(fontSize);
        if (auto it = inks_.find(key); it != inks_.end()) return it->second;
        ArgbImage image;
        Ink ink;
        if (font_.Render(text, fontSize, bold, 0, TextAlign::Center, image)) {
            int x0 = image.width, x1 = -1, y0 = image.height, y1 = -1;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if ((image.pixels[size_t(y * image.width + x)] >> 24) > 40)
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            const float cx = image.width / 2.0f, cy = image.height / 2.0f;
            if (x1 >= 0) ink.letters = {x0 - cx, cy - float(y1 + 1), float(x1 + 1) - cx, cy - y0};
            ink.picture = float(image.width);
        }
        return inks_[key] = ink;
    }
    StbTextRasteriser font_;
    std::map<std::string, Ink> inks_;
};

CanvasRect DrawnRect(const SceneObject& o, Vec2 size) {
    return Placed(o, {-size.x / 2, -size.y / 2, size.x / 2, size.y / 2});
}

// The plate a text is written on: a panel just beneath it, on its own object, behind it ("Back")
// or its parent's. A notice that rises far above its parent is on no plate.
const Sprite* PlateOf(const SceneObject& text) {
    const int depth = text.GetComponent<Label>()->depth;
    auto plate = [depth](const SceneObject* o) -> const Sprite* {
        const Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
        const bool panel = s && (s->spriteName == SpriteNames::Panel || s->spriteName == SpriteNames::PanelFrame ||
                                 s->spriteName == SpriteNames::Square || s->spriteName == SpriteNames::Button);
        return panel && o->activeInHierarchy() && depth - s->depth <= 4 ? s : nullptr;
    };
    if (const Sprite* s = plate(&text)) return s;
    if (const Sprite* s = plate(text.Find("Back"))) return s;
    return plate(text.parent());
}

// A plate that carries this one text alone: a tag or a badge, not a panel of many.
bool Tag(const SceneObject& text, const Sprite& plate) {
    const SceneObject* holder = plate.gameObject().parent() == &text || &plate.gameObject() == &text
                                    ? &text
                                    : &plate.gameObject();
    std::vector<Label*> labels;
    holder->GetComponentsInChildren(labels, false);
    return labels.size() == 1;
}

// Rectangles that share more than a hairline.
bool Cross(CanvasRect a, const CanvasRect& b) {
    a.left += 1, a.right -= 1, a.bottom += 1, a.top -= 1;
    return a.Overlaps(b);
}

// Texts that run into each other, leave their plate, or lie on a button that is not theirs.
std::string TextFaults(World& world, const SceneObject& canvas, Letters& letters) {
    const Screen& s = world.GetScreen();
    const ModalWindow* top = world.TopWindow();
    std::vector<ShownText> texts;
    for (ShownText& t : ShownTexts(world, canvas))
        if (!top || Below(t.object, &top->gameObject())) texts.push_back(std::move(t));
    std::vector<CanvasRect> ink;
    for (const ShownText& t : texts) ink.push_back(letters.Of(t));
    const std::vector<TapTarget> targets = TapTargets(world);
    std::ostringstream out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const SceneObject& o = *texts[i].object;
        const int depth = o.GetComponent<Label>()->depth;
        // Texts of one layer are neighbours: each must read as its own.
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[j].object->GetComponent<Label>()->depth == depth && Cross(ink[i], ink[j]))
                out << "\n  texts run together \"" << texts[i].text << "\" " << Describe(ink[i], s) << " and \""
                    << texts[j].text << "\" " << Describe(ink[j], s);
        // Inside its plate, not touching its edge.
        const Sprite* plate = PlateOf(o);
        if (plate && !ink[i].Inside(DrawnRect(plate->gameObject(), {plate->width - 2, plate->height - 2}), 0))
            out << "\n  text off its plate \"" << texts[i].text << "\" " << Describe(ink[i], s) << " on "
                << plate->gameObject().name << " "
                << Describe(DrawnRect(plate->gameObject(), {plate->width, plate->height}), s);
        // A text, or the tag it is written on, over a button it does not belong to.
        for (const TapTarget& target : targets) {
            const SceneObject& bo = target.button->gameObject();
            // The coach mark's bubble is a layer over the table (as above).
            if (Below(&o, &bo) || target.name == "SkipBtn") continue;
            const Widget* look = bo.GetComponent<Widget>();
            const CanvasRect art = DrawnRect(bo, look ? Vec2{look->width, look->height} : target.button->Size());
            const bool tag = plate && Tag(o, *plate) && !Below(&bo, &plate->gameObject()) &&
                             Cross(DrawnRect(plate->gameObject(), {plate->width, plate->height}), art);
            if (tag || Cross(ink[i], art))
                out << "\n  \"" << texts[i].text << "\" lies on the button " << bo.name << " " << Describe(art, s);
        }
    }
    return out.str();
}

// Everything wrong with what the player can tap and read on this screen now.
std::string Faults(World& world, const SceneObject& canvas, bool reading) {
    const Screen& s = world.GetScreen();
    const CanvasRect safe = s.SafeArea();
    std::ostringstream out;
    const std::vector<TapTarget> targets = TapTargets(world);
    for (size_t i = 0; i < targets.size(); ++i) {
        const TapTarget& t = targets[i];
        if (s.Css(t.area.Width()) < Screen::kMinHitCss - 0.01f || s.Css(t.area.Height()) < Screen::kMinHitCss - 0.01f)
            out << "\n  small hit area " << t.name << " " << Describe(t.area, s);
        if (!t.area.Inside(safe, 1))
            out << "\n  outside the safe area " << t.name << " " << Describe(t.area, s);
        for (size_t j = i + 1; j < targets.size(); ++j) {
            // The coach mark's bubble is a layer over the table, not a neighbour: its SKIP wins there.
            if (t.name == "SkipBtn" || targets[j].name == "SkipBtn") continue;
            CanvasRect a = t.area, b = targets[j].area;
            // Touching edges are fine; a shared strip is not.
            a.left += 0.5f, a.right -= 0.5f, a.bottom += 0.5f, a.top -= 0.5f;
            if (a.Overlaps(b))
                out << "\n  overlapping " << t.name << " " << Describe(t.area, s) << " and " << targets[j].name << " "
                    << Describe(b, s);
        }
    }
    const ModalWindow* top = world.TopWindow();
    for (const ShownText& text : ShownTexts(world, canvas)) {
        const float px = s.Css(text.fontUnits);
        // Prose is held to the reading size; a picture's caption and a button's word to the least.
        const SceneObject* holder = text.object->parent();
        bool prose = !(holder && holder->GetComponent<Button>());
        for (const SceneObject* p = holder; p && prose; p = p->parent()) prose = p->name != "Pictures";
        const bool read = prose && reading && top && Below(text.object, &top->gameObject());
        const float least = read ? Screen::kMinReadingCss : Screen::kMinTextCss;
        if (px < least - 0.01f)
            out << "\n  small text " << px << " px \"" << text.text << "\" " << Describe(text.box, s);
    }
    return out.str();
}

TEST(Layout, EveryScreenMeetsTheMinimumsOnEveryPhoneBothWaysRound) {
    Letters letters;
    ASSERT_TRUE(letters.Ready());
    std::string faults;
    test::OnEveryScreen(kPhones, [&](const std::string& name, const Phone& phone, GameSession& session) {
        const std::string found = Faults(session.world(), *session.CanvasRoot(), kReadingScreens.count(name) > 0) +
                                  TextFaults(session.world(), *session.CanvasRoot(), letters);
        if (!found.empty()) faults += "\n" + name + " at " + phone.name + ":" + found;
    });
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace eggspin
