/*
 * Copies every third template to evenly spaced angles around the vertical axis, using the
 * template's distance from the origin as the radius.
 */
#include "effects/LEDControl.h"

#include <cmath>
#include <string>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {

void LEDControl::CreateLED() {
    fDistList.clear();
    // A null template still gets an entry, so fDistList and templates share their indexes.
    for (SceneObject* t : templates) fDistList.push_back(t ? t->WorldPosition().Length() : 0.0f);
    const int n = 4 * iMaxLine;
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
        for (size_t j = 0; j < templates.size(); j += 3) {
            SceneObject* t = templates[j];
            if (!t) continue;
            const float d = fDistList[j];
            // With iMaxLine = 12, n is 48 and neighbouring lights are 7.5 degrees apart.
            const float a = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
            const float y = t->WorldPosition().y;
            SceneObject* copy = world().Instantiate(*t, &gameObject(), {d * std::cos(a), y, d * std::sin(a)});
            copy->SetActive(true);
            // The second number is the template index, so it runs 0, 3, 6.
            copy->name = "LED" + std::to_string(i) + "_" + std::to_string(j);
            copy->SetWorldPosition(copy->WorldPosition() + Vec3{0, 0.1f, 0});
        }
    }
}

}  // namespace eggspin
