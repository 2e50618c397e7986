#include "table/TimeOut.h"

#include "platform/SceneOps.h"

namespace eggspin {

void TimeOut::StartTimeOut() {
    // Balls put back close together share one notice.
    if (IsRunning(col)) return;
    col = StartSequence(TimeOutEffect(), "TimeOutEffect");
}

Sequence TimeOut::TimeOutEffect() {
    Show(timeOutObj);
    co_await Wait(kNoticeSeconds);
    Hide(timeOutObj);
    // Back to none, so the next StartTimeOut finds no running notice.
    col = {};
}

}  // namespace eggspin
