#pragma once
// What the page's front-end asks of the canvas it draws on, whichever way it draws: the
// canvas's size in device pixels, the game's shape inside it, the colour of the bars beside
// it, and a GPU context that may be dropped and given back.
#include "app/draw/DrawDevice.h"

namespace eggspin {

class PageDrawDevice : public DrawDevice {
public:
    // The canvas element's context; false (and said in Error) without one.
    virtual bool Open(const char* canvasSelector) = 0;
    const char* Error() const { return error_; }
    // The browser lays the canvas into the page on the CPU: every pixel of every frame costs
    // the page's thread.
    virtual bool DrawsOnCpu() const = 0;
    // The GPU dropped the context: nothing is sent until Restore, which makes the device's own
    // things again (every picture made before must have been released first).
    virtual void ContextLost() {}
    virtual bool Restore() { return true; }
    // The canvas's size in device pixels, set before each frame.
    virtual void SetOutputSize(int width, int height) = 0;
    // The canvas took the page's new shape.
    void SetLogicalSize(int width, int height) {
        logicalWidth_ = width;
        logicalHeight_ = height;
    }
    // The colour of the bars a longer screen leaves beside the game (0..1 each).
    void SetBarColour(float r, float g, float b) { bars_[0] = r, bars_[1] = g, bars_[2] = b; }
    static constexpr float kNight[3] = {22 / 255.0f, 18 / 255.0f, 50 / 255.0f};

protected:
    PageDrawDevice(int logicalWidth, int logicalHeight) : logicalWidth_(logicalWidth), logicalHeight_(logicalHeight) {}
    // The frame's output as it stands: the canvas and the game's shape inside it.
    Output Framed() const {
        Output output;
        output.width = width_;
        output.height = height_;
        output.logicalWidth = logicalWidth_;
        output.logicalHeight = logicalHeight_;
        return output;
    }

    int width_ = 0, height_ = 0;  // device pixels
    int logicalWidth_, logicalHeight_;
    float bars_[3] = {kNight[0], kNight[1], kNight[2]};
    const char* error_ = "";
};

}  // namespace eggspin
