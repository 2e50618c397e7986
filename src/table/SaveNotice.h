#pragma once
// The lasting notice that the player's progress is not being saved: shown from the frame
// a save fails (or from the start, for a save that can only be read) until one succeeds.
#include <string>

#include "platform/Component.h"

namespace eggspin {

class Label;
class SceneObject;

class SaveNotice : public Component {
public:
    static constexpr const char* TypeName = "SaveNotice";
    static constexpr const char* kPrefix = "Your progress can't be saved: ";
    // Text width the band holds at full size; longer reasons get smaller letters.
    static constexpr float kTextWidth = 660;
    static constexpr int kFontSize = 24;
    static constexpr int kSmallestFontSize = 15;

    SceneObject* noticeObj = nullptr;  // the band
    Label* textLb = nullptr;

    void Start() override;
    void Update() override;

private:
    void Refresh();
    std::string shownProblem_;
};

}  // namespace eggspin
