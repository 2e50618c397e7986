#pragma once
// The help window: opened by the help button, closed by the next key or touch.
#include <cstdint>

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

    void Update() override;

    // Whether the window is open, or was closed by this frame's key or touch: either way
    // that input belongs to the help window and nothing else should act on it.
    bool TakesThisFrameInput() const;

private:
    Sequence PopPhase(float fromSize, float toSize);

    // The key or tap that opens the window is not also the one that closes it,
    // and the one that closes it does not open it again, whichever of the two
    // handlers sees it first in the frame.
    uint64_t openedFrame_ = 0;
    uint64_t closedFrame_ = 0;
};

}  // namespace eggspin
