/*
 * Tells the World when a window opens and closes; open_ keeps a repeated call, such as OnDestroy
 * after OnDisable, from reporting twice.
 */
#include "platform/ModalWindow.h"

#include <algorithm>

#include "platform/World.h"

namespace eggspin {
namespace {
uint64_t gNextOpening = 1;
}

void ModalWindow::OnEnable() {
    if (open_) return;
    open_ = true;
    // Reopening takes a new, higher number, so the window counts as the later one.
    openedAt_ = gNextOpening++;
    world().OpenWindow(this);
}

void ModalWindow::OnDisable() {
    if (!open_) return;
    open_ = false;
    world().CloseWindow(this);
}

void ModalWindow::OnDestroy() { OnDisable(); }

bool ModalWindow::ClosesOn(Key key) const {
    return closesOnAnyInput || std::find(closeKeys.begin(), closeKeys.end(), key) != closeKeys.end();
}

}  // namespace eggspin
