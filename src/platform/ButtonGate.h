#pragma once
// Holds some buttons back while a condition holds (a neighbour that must have the taps for
// a while), and gives each its own enabled state back afterwards.
#include <functional>
#include <vector>

#include "platform/Component.h"

namespace eggspin {

class Button;

class ButtonGate : public Component {
public:
    std::function<bool()> closed;
    std::vector<Button*> buttons;

    void Start() override;
    void Update() override;

private:
    bool shut_ = false;
    std::vector<bool> were_;
};

}  // namespace eggspin
