#pragma once
// A window that holds everything behind it while it is shown. The World keeps
// the open windows as a stack: the topmost (highest depth, the later opened on a
// tie) alone takes taps, holds, swipes and keys; nothing outside it reacts, and
// the backdrop dims everything drawn below it. A key that closes the window is
// spent on it.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"

namespace eggspin {

class ModalWindow : public Component {
public:
    // Drawing depth of the window's lowest part: the dim goes just below it.
    int depth = 0;
    // Keys that close it, and closing: what its own close button does.
    std::vector<Key> closeKeys;
    // Any key or tap closes it (help, the no-stake popup).
    bool closesOnAnyInput = false;
    std::function<void()> onClose;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool ClosesOn(Key key) const;
    void Close() {
        if (onClose) onClose();
    }
    // Opening order, for windows of equal depth.
    uint64_t OpenedAt() const { return openedAt_; }

private:
    uint64_t openedAt_ = 0;
    bool open_ = false;
};

}  // namespace eggspin
