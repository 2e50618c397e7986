#pragma once
// The notice shown when a ball that never landed is put back at its start.
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace eggspin {

class SceneObject;

class TimeOut : public Component {
public:
    static constexpr const char* TypeName = "TimeOut";
    static constexpr float kNoticeSeconds = 3.0f;

    SceneObject* timeOutObj = nullptr;  // the notice
    SequenceHandle col;                 // the running notice, or none

    void StartTimeOut();
    Sequence TimeOutEffect();
};

}  // namespace eggspin
