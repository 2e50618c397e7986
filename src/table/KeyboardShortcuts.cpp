#include "table/KeyboardShortcuts.h"

#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "table/FastButton.h"
#include "table/GeneralGameUIManager.h"
#include "table/Help.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

// The button's own handler, when a finger could press it now.
bool press(SceneObject* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->GetComponent<Button>();
    if (!b || !b->isEnabled || !b->IsActiveAndEnabled()) return false;
    b->Click();
    return true;
}

}  // namespace

void KeyboardShortcuts::Update() {
    const Input& in = world().InputState();
    if (!controller) return;
    GeneralGameUIManager& c = *controller;
    const bool menuOpen = c.MenuWindow && c.MenuWindow->activeSelf();
    if (in.KeyPressed(Key::Menu)) {
        if (menuOpen)
            c.onClickMenuOKBtn();
        else if (c.MenuBtn && c.MenuBtn->activeInHierarchy())
            c.onClickMenuBtn();
        return;
    }
    if (menuOpen) return;
    if (in.KeyPressed(Key::Start)) press(c.StartBtn);
    if (in.KeyPressed(Key::Speed)) press(fastButton);
    if (in.KeyPressed(Key::Help) && help && c.HelpButton && c.HelpButton->activeInHierarchy()) press(c.HelpButton);
    if (NormalGameManager* selector = NormalGameManager::ME; selector && !c.isStartGame) {
        if (in.KeyPressed(Key::Left) || in.KeyPressed(Key::Right)) {
            // The ring BingoLand - Sugoroku - ColorBlast - RockCrush.
            static constexpr int32_t ring[4] = {Global::GEME_BINGOLAND, Global::GEME_SUGOROKU,
                                                Global::GEME_COLORBLAST, Global::GEME_ROCKCRUSH};
            int at = 0;
            for (int i = 0; i < 4; ++i)
                if (ring[i] == selector->nSubMainGameID) at = i;
            const int next = (at + (in.KeyPressed(Key::Right) ? 1 : 3)) % 4;
            switch (ring[next]) {
                case Global::GEME_BINGOLAND: selector->goBingoLand(); break;
                case Global::GEME_SUGOROKU: selector->goSugoroku(); break;
                case Global::GEME_COLORBLAST: selector->goColorBlast(); break;
                default: selector->goRockCrush(); break;
            }
        }
    }
}

}  // namespace eggspin
