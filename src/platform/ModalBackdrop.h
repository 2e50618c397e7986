#pragma once
// The dim under the topmost open window: one full-canvas widget that the World
// moves just below that window, and hides while no window is open.
#include "platform/Component.h"

namespace eggspin {

class ModalWindow;
class Widget;

class ModalBackdrop : public Component {
public:
    Widget* dim = nullptr;  // on this object, spanning the canvas

    void Awake() override;
    void OnDestroy() override;
    void Follow(const ModalWindow* top);
};

}  // namespace eggspin
