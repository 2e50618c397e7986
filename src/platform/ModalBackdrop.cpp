/*
 * Registers the dim with the World and switches it on only while there is a topmost window.
 */
#include "platform/ModalBackdrop.h"

#include "platform/ModalWindow.h"
#include "platform/SceneObject.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {

void ModalBackdrop::Awake() { world().SetBackdrop(this); }

void ModalBackdrop::OnDestroy() { world().SetBackdrop(nullptr, this); }

void ModalBackdrop::Follow(const ModalWindow* top) {
    // A window at depth 40 puts the dim at 39.
    if (top && dim) dim->depth = top->depth - 1;
    gameObject().SetActive(top != nullptr);
}

}  // namespace eggspin
