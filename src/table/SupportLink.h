#pragma once
// SUPPORT and REPORT A BUG: the support address in the browser, or, where no browser
// takes it (at once or a moment later), in a notice the player can read it from.
#include <string>

#include "platform/Component.h"

namespace eggspin {

class SceneObject;

class SupportLink : public Component {
public:
    static constexpr const char* TypeName = "SupportLink";

    std::string url;
    SceneObject* notice = nullptr;  // its "Address" label shows the address

    void Open();
    void CloseNotice();
    // Polled every frame: an opener tells only after the tap that it found no browser.
    void Update() override;

private:
    void ShowAddress();
};

}  // namespace eggspin
