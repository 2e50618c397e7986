#include "table/KeyboardShortcuts.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

// The button's own handler, when a finger could press it now: shown, enabled and
// not covered (a tap on its centre would reach it, so never under an open window).
bool press(const World& world, SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->isEnabled || !b->IsActiveAndEnabled()) return false;
    const Vec3 centre = o->WorldPosition();
    if (world.ButtonAt({centre.x, centre.y}) != b) return false;
    b->Click();
    return true;
}

}  // namespace

void KeyboardShortcuts::Update() {
    // Only keys pressed while no window was open reach the table: an open window takes
    // them (and closes on its own keys), so nothing here needs to know about windows.
    const Input& in = world().InputState();
    if (!controller) return;
    GeneralGameUIManager& c = *controller;
    if (in.KeyPressed(Key::Menu, gameObject())) {
        press(world(), c.MenuBtn);
        return;
    }
    if (in.KeyPressed(Key::Start, gameObject())) press(world(), c.StartBtn);
    if (in.KeyPressed(Key::Speed, gameObject())) press(world(), fastButton);
    // The table's help, or while it is put away (the ball waves) the front game's rules.
    if (in.KeyPressed(Key::Help, gameObject()) && help && !press(world(), c.HelpButton)) press(world(), ruleButton);
    // Up and down raise and lower the front game's stake as its +10 and -10 buttons do.
    if (c.BetWindow && in.KeyPressed(Key::Up, gameObject())) press(world(), c.BetWindow->Find("BetUpBtn"));
    if (c.BetWindow && in.KeyPressed(Key::Down, gameObject())) press(world(), c.BetWindow->Find("BetDownBtn"));
    // The arrows press the front game's own arrow buttons, so they work exactly when a finger could.
    const bool right = in.KeyPressed(Key::Right, gameObject());
    if (NormalGameManager* selector = c.selector;
        selector && selector->NextGameUIs && (right || in.KeyPressed(Key::Left, gameObject()))) {
        for (const auto& ui : selector->NextGameUIs->children()) {
            if (!ui->activeSelf()) continue;
            press(world(), ui->Find(right ? "Next" : "Prev"));
            break;  // the press shows the neighbour's arrows, which must wait for the next key
        }
    }
}

}  // namespace eggspin
