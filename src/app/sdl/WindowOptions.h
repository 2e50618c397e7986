#pragma once
// How the window front-end runs: a window to play in, or one screenshot.
#include <filesystem>
#include <string>

namespace eggspin {

struct WindowOptions {
    std::string screenshot;  // a PNG path: run `after` seconds of game time, save one frame, return
    double after = 0;        // seconds of game time before the screenshot
    int width = 540;         // window size in screen points (portrait)
    int height = 960;
    // Playing: open at the largest portrait size the screen takes, or where the player left
    // the window last time (kept in `placementFile`, when given), instead of width x height.
    bool fitToScreen = false;
    std::filesystem::path placementFile;
    bool vsync = true;
    // Draw on a surface with SDL's software renderer, needing no video driver at all
    // (screenshots on machines without a display; the pixel tests).
    bool softwareRenderer = false;
    // Every frame drawn whole, item by item, without the layer cache or turned pictures: the
    // plain drawing the fast one is checked against.
    bool plainRedraw = false;
    // Where painted sprites are kept between runs (empty: painted at every start).
    std::string spriteCacheDir;
    bool sound = true;  // interactive play only; screenshots are always silent
};

}  // namespace eggspin
