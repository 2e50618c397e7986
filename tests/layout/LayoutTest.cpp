#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/ScreenTour.h"
#include "core/ProfileKeys.h"
#include "platform/Button.h"
#include "platform/LayoutProbe.h"
#include "platform/ModalWindow.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {
namespace {

struct Phone {
    const char* name;
    float width, height;
    Insets insets;  // CSS px: a notch and a home bar, or the notch beside a landscape screen
};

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
    std::string faults;
    for (const auto& [name, reach] : ScreenTour()) {
        if (name == "video") continue;  // the simulated network plays on its own thread and clock
        InMemoryServices services;
        if (!name.starts_with("coach")) services.store.SetInt(ProfileKeys::GuideShown, 1);
        GameSession session(services.Options(11));
        const Phone& first = kPhones[0];
        session.world().SetScreen(Screen::Fit(first.width, first.height, first.insets));
        reach(session);
        // The phone turned and resized with the screen up: the same screen on every shape.
        for (const Phone& phone : kPhones) {
            session.world().SetScreen(Screen::Fit(phone.width, phone.height, phone.insets));
            session.Step(1.0 / 60);
            const std::string found = Faults(session.world(), *session.CanvasRoot(), kReadingScreens.count(name) > 0);
            if (!found.empty()) faults += "\n" + name + " at " + phone.name + ":" + found;
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
}  // namespace eggspin
