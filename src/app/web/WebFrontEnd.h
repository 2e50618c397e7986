#pragma once
// The browser front-end: the canvas at the device's pixel ratio, letterboxed
// onto the 720 x 1280 canvas, one frame a display refresh (at most 0.1 s of game
// time a frame), touch, mouse and keys from the page's events (one tap is one
// click), Web Audio, and the page going hidden, shown or away sent to the client
// as pause, focus and quit.
#include <memory>
#include <string>
#include <vector>

#include "app/WindowClient.h"
#include "app/draw/FontCache.h"
#include "app/draw/SceneRenderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/StbTextRasteriser.h"
#include "app/web/PageDrawDevice.h"
#include "app/web/WebAudio.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace eggspin {

class WebFrontEnd {
public:
    // `speed` runs the game clock that many times faster (tests).
    WebFrontEnd(WindowClient& client, ILog& log, double speed);

    // Opens the canvas and starts the frames; false when the page cannot draw.
    bool Start();
    void Frame();
    // What later frames need (pictures, sounds), made in a task after a frame's.
    void MakeAhead();
    // The font's Chinese and Japanese glyphs came (none: they could not be had).
    void MoreGlyphs(const unsigned char* fontData, size_t size);

    // The page's events.
    void PointerDown(double cssX, double cssY);
    void PointerMove(double cssX, double cssY);
    void PointerUp(double cssX, double cssY);
    void KeyDown(const char* key);
    void Hidden();
    void Shown();
    void Leaving();
    // The GPU dropped the canvas's context (memory pressure, a reset): the game plays on
    // unseen until it comes back, then every picture is made again for a whole next frame.
    void ContextLost();
    void ContextRestored();
    // Another tab plays the save now: this one saves and draws no more frames.
    void Stop();
    bool Stopped() const { return stopped_; }

    // Where a canvas point is on the page, in CSS pixels from the canvas's corner.
    Vec2 CanvasToCss(Vec2 canvas) const;
    long FramesDrawn() const { return frames_; }
    // Times the canvas came back after the GPU dropped it.
    int Restores() const { return restores_; }
    // The page was resized or turned: the canvas is fitted again before the next frame.
    void Resized() { fitted_ = false; }
    // Milliseconds the last frames took on the page's thread (stepping and drawing), oldest first.
    std::vector<float> FrameTimes() const;

    static Key KeyFor(const char* key);

private:
    Vec2 CssToCanvas(double cssX, double cssY) const;
    void FitCanvas();
    // The pictures, letters and the scene's drawing on the device, made anew.
    void MakeDrawing();
    // The letters and the scene's drawing on the device, made anew (every text rendered again).
    void MakeTexts();
    // Asks for the font's other glyphs once.
    void AskForMoreGlyphs();
    // A text on the screen needs glyphs that are still coming: the frame is not drawn yet.
    bool WaitsForGlyphs();
    // The bars beside the game are the night of its edges, dimmed as the game is under a window.
    void ColourBars();

    WindowClient& client_;
    ILog& log_;
    double speed_;
    std::unique_ptr<PageDrawDevice> device_;
    std::unique_ptr<StbTextRasteriser> text_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    WebAudio audio_;
    double last_ = 0;
    double pixelRatio_ = 1;
    bool fullPixels_ = false;               // every device pixel drawn, even on a CPU rasteriser (?pixels=full)
    int width_ = 0, height_ = 0;            // device pixels
    float canvasW_ = 720, canvasH_ = 1280;  // the canvas in units, in the page's shape
    bool pointerHeld_ = false;
    bool paused_ = false;
    bool fitted_ = false;
    bool contextLost_ = false;
    bool stopped_ = false;
    bool madeAhead_ = false;  // every picture and sound is made
    enum class Glyphs : uint8_t { FirstOnly, Coming, Settled };
    Glyphs glyphs_ = Glyphs::FirstOnly;
    std::string translated_;
    uint64_t backdrop_ = 0;  // the window dim's serial
    long frames_ = 0;
    int restores_ = 0;
    static constexpr size_t kTimedFrames = 1200;
    std::vector<float> frameMs_ = std::vector<float>(kTimedFrames, 0);
};

}  // namespace eggspin
