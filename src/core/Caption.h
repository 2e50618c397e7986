#pragma once
// The big START / FINISH captions of every game pop in by their scale tween and
// fade in and out by their two alpha tweens, all from the beginning.
#include "platform/SceneOps.h"

namespace eggspin {

inline void PlayCaption(SceneObject* caption) {
    if (caption == nullptr) return;
    Show(caption);
    PlayTween(caption, TweenKind::Scale, 0);
    PlayTween(caption, TweenKind::Alpha, 0);
    PlayTween(caption, TweenKind::Alpha, 1);
}

}  // namespace eggspin
