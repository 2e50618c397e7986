#pragma once
// Vibration through the browser's navigator.vibrate, on a device that has a
// touch screen and the call (a phone); elsewhere it is not offered.
#include "platform/Haptics.h"

namespace eggspin {

class WebHaptics final : public IHaptics {
public:
    WebHaptics();
    bool Available() const override { return available_; }
    void Vibrate(std::span<const int> pattern) override;

private:
    bool available_ = false;
};

// What the browser says of its user: the language it asks pages for first ("ja-JP"), and
// whether it asks for less motion.
std::string BrowserLanguage();
bool BrowserReducesMotion();

}  // namespace eggspin
