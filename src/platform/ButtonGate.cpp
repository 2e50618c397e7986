#include "platform/ButtonGate.h"

#include "platform/Button.h"

namespace eggspin {

// The look follows once a frame; the taps ask the condition themselves.
void ButtonGate::Start() {
    for (Button* b : buttons) b->heldBack = closed;
}

void ButtonGate::Update() {
    const bool shut = closed && closed();
    if (shut == shut_) return;
    shut_ = shut;
    if (shut) {
        were_.clear();
        for (Button* b : buttons) {
            were_.push_back(b->isEnabled);
            b->isEnabled = false;
        }
        return;
    }
    for (size_t i = 0; i < buttons.size() && i < were_.size(); ++i) buttons[i]->isEnabled = were_[i];
}

}  // namespace eggspin
