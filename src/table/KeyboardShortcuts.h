#pragma once
// The keyboard's shortcuts on the table: start, speed, menu, help (or the front game's rules), up and down
// for the stake, and the arrows that bring the neighbouring side game to the front. Each acts only
// where the same button could be pressed by hand.
#include "platform/Component.h"

namespace eggspin {

class GeneralGameUIManager;
class Help;

class KeyboardShortcuts : public Component {
public:
    GeneralGameUIManager* controller = nullptr;
    Help* help = nullptr;
    SceneObject* fastButton = nullptr;  // the speed button's object
    SceneObject* ruleButton = nullptr;  // the "?" beside the front side game's name

    void Update() override;
};

}  // namespace eggspin
