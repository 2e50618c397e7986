#pragma once
// The desktop front-end: a portrait, resizable window letterboxed onto the
// 720 x 1280 canvas, real-time steps (at most 0.1 s a frame), mouse, touch and
// keys, SDL_mixer sound, and pause / focus / quit sent to the client. With a
// screenshot path it instead runs the game on fixed 1/60 s steps as fast as it
// can and writes one frame to PNG: in a window when there is a display, on a
// software surface when there is none. Without a GPU (a virtual display, say)
// the window is drawn by SDL's software renderer rather than by GL on the CPU.
#include <SDL.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "app/WindowClient.h"
#include "app/draw/FontCache.h"
#include "app/draw/RgbaImage.h"
#include "app/draw/SceneRenderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/sdl/InputMapper.h"
#include "app/sdl/SdlAudio.h"
#include "app/sdl/SdlDeleter.h"
#include "app/sdl/SdlDrawDevice.h"
#include "app/sdl/TtfRasteriser.h"
#include "app/sdl/WindowOptions.h"
#include "app/sdl/WindowPlacement.h"
#include "platform/Log.h"

namespace eggspin {

class WindowFrontEnd {
public:
    WindowFrontEnd(WindowClient& client, WindowOptions options, ILog& log);
    ~WindowFrontEnd();
    WindowFrontEnd(const WindowFrontEnd&) = delete;
    WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

    // Plays until the window closes, or takes the screenshot. 0 on success.
    int Run();

    // The pieces Run uses, open to tests.
    bool Open();  // window and renderer, or the software surface
    bool IsOpen() const { return renderer_ != nullptr; }
    bool OnSoftwareSurface() const { return surface_ != nullptr; }
    SDL_Window* NativeWindow() const { return window_.get(); }
    // Feeds one SDL event to the game; false when it asks to close the program.
    bool HandleEvent(const SDL_Event& event);
    // One frame of the interactive loop: the game moves on by `realSeconds`, unless the window
    // is away (unfocused or minimised), when its clock, physics and sound stand still as a
    // phone's page does in the background.
    void StepUnlessAway(double realSeconds);
    bool Away() const { return paused_; }
    // Steps the game until `seconds` of game time have passed, on fixed 1/60 s frames.
    void AdvanceGameTime(double seconds);
    // Draws the current scene and reads the whole output back.
    RgbaImage Capture();
    // Opens the sound device and makes the scene's clips on a thread of its own, so the first
    // frame does not wait for them; the game stays silent until they are ready (ShowFrame
    // then hands the sound to the game). Does nothing when the options say no sound.
    void StartSound();
    bool SoundReady() const { return audioInstalled_; }
    // Waits until the clips the game asked for so far are made (a tool timing frames apart).
    void FinishClips() {
        if (audio_) audio_->FinishClips();
    }
    // Draws the current scene and presents it.
    void ShowFrame();
    SceneRenderer* Renderer() { return scene_.get(); }
    const InputMapper& Input() const { return input_; }

private:
    bool StartVideo();
    bool OpenWindow(bool visible);
    bool OpenSurface();
    void CreateDrawing();
    // The canvas in the window's shape, and the input mapped onto it.
    void FitCanvas();
    void SetWindowIcon();
    int RunInteractive();
    int RunScreenshot();
    void Draw();
    void TakeSoundWhenReady();
    void Pause();
    void Resume();
    void Quit();
    ScreenRect Placement() const;
    void RememberPlacement();

    WindowClient& client_;
    WindowOptions options_;
    ILog& log_;
    InputMapper input_;
    bool videoStarted_ = false;
    bool paused_ = false;
    bool quitSent_ = false;
    bool audioInstalled_ = false;
    // The software renderer made here draws on the window's own surface (not through GL).
    bool ownSoftwareRenderer_ = false;
    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SdlDrawDevice> device_;
    std::unique_ptr<TtfRasteriser> text_;
    std::unique_ptr<SpriteAtlas> atlas_;
    // The sprites' pixels, read or painted on a thread of their own while the window opens.
    std::future<SpriteAtlas::Painted> sprites_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlAudio> openingAudio_;  // made by the sound thread, taken once it is done
    std::thread soundThread_;
    std::atomic<bool> soundOpened_{false};
};

}  // namespace eggspin
