/*
 * Drives a widget's alpha along half a sine wave from one counter, with a long negative stretch as
 * the pause.
 */
#include "effects/AddiveAnim.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Widget.h"

namespace eggspin {

void AddiveAnim::FixedUpdate() {
    auto* w = gameObject().GetComponent<Widget>();
    counter += 0.05f;
    if (counter >= 1) {
        counter = -9;
        // Alpha must be zeroed here, because nothing writes the colour while the counter is
        // negative.
        if (w) w->color = {1, 1, 1, 0};
    }
    if (counter >= 0 && w) w->color = {1, 1, 1, std::sin(counter * 3.14159265f)};
}

}  // namespace eggspin
