#include "platform/ButtonGate.h"

#include "platform/Button.h"

namespace eggspin {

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
