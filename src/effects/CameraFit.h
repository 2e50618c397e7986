#pragma once
// Fitting the cameras and the canvas to the screen.
//   AspectFix: letterboxes a camera to its base resolution (normalised viewport).
//   BgCameraFix: the canvas matches width on screens at least 9:16 wide, else height.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class TableCamera;

// The screen the game is shown on, set by the front-end (points).
struct ScreenSize {
    static inline float width = 540;
    static inline float height = 960;
};

struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
};

class AspectFix : public Component {
public:
    float baseWidth = 720;
    float baseHeight = 1280;
    TableCamera* camera = nullptr;
    Viewport viewport;

    static Viewport Fit(float baseWidth, float baseHeight, float screenWidth, float screenHeight);
    void Awake() override;
};

class BgCameraFix : public Component {
public:
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height

    static float Match(float screenWidth, float screenHeight) {
        return screenWidth / screenHeight >= 0.5625f ? 0.0f : 1.0f;
    }
    void Start() override { matchWidthOrHeight = Match(ScreenSize::width, ScreenSize::height); }
};

}  // namespace eggspin
