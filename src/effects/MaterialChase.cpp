/*
 * Adds up frame time and swaps materials once it has passed fAniTime. Rotate4 walks its renderer
 * list in groups of PerChange and moves to the next material after each lap, while Rotate6 moves
 * on at every change.
 */
#include "effects/MaterialChase.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void Rotate4::StartChase() {
    bStart = true;
    iMatIndex = 0;
    iColorIndex = 0;
    fCurTime = 0;
}

void Rotate4::Init() {
    bStart = false;
    iMatIndex = 0;
    iColorIndex = 0;
    fCurTime = 0;
}

void Rotate4::Update() {
    if (!bStart || CurMatList.empty() || NewMatList.empty()) return;
    // The frame that passes fAniTime only adds its time; the swap comes on the next update, and
    // the surplus is dropped.
    if (fCurTime <= fAniTime) {
        fCurTime += static_cast<float>(world().Time().deltaTime);
        return;
    }
    const auto count = static_cast<int>(CurMatList.size());
    // The bound cuts the last group short: with 5 renderers in pairs, the third change touches
    // index 4 alone.
    for (int k = 0; k < PerChange() && iMatIndex + k < count; ++k)
        if (MeshRenderer* r = CurMatList[iMatIndex + k]) r->SetMaterial(NewMatList[iColorIndex]);
    fCurTime = 0;
    iMatIndex += PerChange();
    if (iMatIndex >= count) {
        iMatIndex = 0;
        iColorIndex = (iColorIndex + 1) % static_cast<int>(NewMatList.size());
    }
}

void Rotate6::Update() {
    if (!bStart || NewMatList.empty()) return;
    if (fCurTime <= fAniTime) {
        fCurTime += static_cast<float>(world().Time().deltaTime);
        return;
    }
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->SetMaterial(NewMatList[iColorIndex]);
    fCurTime = 0;
    iColorIndex = (iColorIndex + 1) % static_cast<int>(NewMatList.size());
}

}  // namespace eggspin
