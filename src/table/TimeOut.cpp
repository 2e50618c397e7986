/*
 * Shows the time-out notice for kNoticeSeconds and then hides it; requests made meanwhile are
 * ignored and do not extend it.
 */
#include "table/TimeOut.h"

#include "platform/SceneOps.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {
StaticResetHook resetHook{&TimeOut::resetStatics};
}

void TimeOut::Awake() { me = this; }

void TimeOut::OnDestroy() {
    if (me == this) me = nullptr;
}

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
