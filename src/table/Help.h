#pragma once
// The help window: opened by the help button, closed by the next key or touch
// (its window takes that input: see ModalWindow).

#include "platform/Component.h"
#include "platform/Sequence.h"

namespace eggspin {

class SceneObject;

class Help : public Component {
public:
    static constexpr const char* TypeName = "Help";

    SceneObject* HelpPart = nullptr;  // the help window

    void ShowHelp();
    void CloseHelp();
    Sequence ShowHelpAnimation();

private:
    Sequence PopPhase(float fromSize, float toSize);
};

}  // namespace eggspin
