/*
 * Computes the largest centred viewport that keeps the base aspect ratio, and copies it to the
 * camera on Awake.
 */
#include "effects/CameraFit.h"

#include <algorithm>

#include "platform/TableCamera.h"

namespace eggspin {

Viewport AspectFix::Fit(float baseWidth, float baseHeight, float screenWidth, float screenHeight) {
    // The smaller ratio lets both sides fit. A 720 x 1280 base on a 1440 x 1280 screen gives k =
    // 1, w = 0.5, h = 1 and x = 0.25.
    const float k = std::min(screenHeight / baseHeight, screenWidth / baseWidth);
    const float w = k * baseWidth / screenWidth;
    const float h = k * baseHeight / screenHeight;
    return {(1 - w) * 0.5f, (1 - h) * 0.5f, w, h};
}

void AspectFix::Awake() {
    viewport = Fit(baseWidth, baseHeight, ScreenSize::width, ScreenSize::height);
    if (camera) {
        camera->viewport[0] = viewport.x;
        camera->viewport[1] = viewport.y;
        camera->viewport[2] = viewport.width;
        camera->viewport[3] = viewport.height;
    }
}

}  // namespace eggspin
