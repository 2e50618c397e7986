#pragma once
// The operations the game's logic does on scene objects, written the way its
// step lists read: show, hide, set a label, play a tween from its beginning.
#include <string>
#include <string_view>

#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace eggspin {

inline void Show(SceneObject* o) {
    if (o) o->SetActive(true);
}
inline void Hide(SceneObject* o) {
    if (o) o->SetActive(false);
}
inline bool IsShown(const SceneObject* o) { return o && o->activeSelf(); }

// Plays the Nth tween of a kind on the object from its beginning.
inline void PlayTween(SceneObject* o, TweenKind kind, int index = 0) {
    if (!o) return;
    if (Tween* t = GetTween(*o, kind, index)) t->Restart();
}

inline void SetText(Label* l, std::string_view text) {
    if (l) l->text = std::string(text);
}
inline void SetText(Label* l, long long number) {
    if (l) l->text = std::to_string(number);
}
inline void SetSprite(Sprite* s, std::string_view name) {
    if (s) s->spriteName = std::string(name);
}

}  // namespace eggspin
