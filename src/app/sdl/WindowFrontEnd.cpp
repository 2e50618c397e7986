#include "app/sdl/WindowFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/draw/AppIcon.h"
#include "app/draw/PngWriter.h"
#include "app/draw/SpriteArt.h"
#include "platform/AudioSource.h"
#include "platform/World.h"

namespace eggspin {
namespace {

constexpr double kMaxFrame = 0.1;  // a long stall must not jump the game ahead
constexpr double kScreenshotStep = 1.0 / 60;

// No GPU to draw with: GL here would only be a rasteriser on the CPU.
bool WithoutGpu() {
#ifdef __linux__
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::string_view(forced) != "0")
        return true;
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) && !std::filesystem::exists("/dev/nvidia0", error);
#else
    return false;
#endif
}

// A GL renderer that rasterises on the CPU after all (a virtual display on a machine with a GPU, say).
bool RasterisesOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    return name &&
           (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

// Whether a window could be seen at all. SDL without a display server falls back to drivers
// that draw nowhere, and the game would run on unseen; a driver named in SDL_VIDEODRIVER is
// taken as asked.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
#else
    return true;
#endif
}

// SDL falls back to these when no display server answers; a window on them is seen by no one.
bool DrawsNowhere() {
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    for (const char* nowhere : {"offscreen", "dummy", "evdev"})
        if (std::strcmp(driver, nowhere) == 0) return true;
    return false;
}

// The display the environment names, for the line that says it cannot be reached.
std::string NamedDisplays() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            named += (named.empty() ? "" : ", ") + std::string(name) + "=" + value;
    return named;
}

constexpr const char* kHeadlessHint = "to play without a window run: eggspin --headless --seconds 60";

}  // namespace

WindowFrontEnd::WindowFrontEnd(WindowClient& client, WindowOptions options, ILog& log)
    : client_(client),
      options_(std::move(options)),
      log_(log),
      input_(GameSession::kCanvasWidth, GameSession::kCanvasHeight) {
    options_.width = std::max(options_.width, 90);
    options_.height = std::max(options_.height, 160);
}

WindowFrontEnd::~WindowFrontEnd() {
    if (soundThread_.joinable()) soundThread_.join();
    if (audioInstalled_) InstallAudio(nullptr);
    openingAudio_.reset();
    audio_.reset();
    scene_.reset();
    fonts_.reset();
    atlas_.reset();
    text_.reset();
    device_.reset();
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowFrontEnd::StartVideo() {
    if (videoStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    videoStarted_ = true;
    return true;
}

bool WindowFrontEnd::OpenWindow(bool visible) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    ScreenRect at{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    if (options_.fitToScreen && options_.screenshot.empty()) at = Placement();
    window_.reset(SDL_CreateWindow("Eggspin", at.x, at.y, at.w, at.h, flags));
    if (options_.fitToScreen && window_)
        log_.Info("Window: " + std::to_string(at.w) + " x " + std::to_string(at.h) + " points");
    if (!window_) {
        log_.Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), 180, 320);
    const Uint32 vsync = options_.vsync && options_.screenshot.empty() ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A renderer asked for by name (SDL_RENDER_DRIVER) is taken as it comes.
    const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // Where GL would rasterise on the CPU, SDL's software renderer draws the same frames on one
    // thread, without the GL driver's memory and start-up; the layer cache keeps its work small.
    bool software = !named && WithoutGpu();
    if (!software) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
        if (renderer_ && !named && RasterisesOnCpu(renderer_.get())) {
            renderer_.reset();
            software = true;
        }
    }
    if (!renderer_) {
        // Straight onto the window's own pixels, not through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        if (renderer_ && software) log_.Info("Window: no GPU to draw with, using the software renderer");
        ownSoftwareRenderer_ = renderer_ != nullptr;
    }
    if (!renderer_) {
        log_.Error(std::string("Window: no renderer: ") + SDL_GetError());
        window_.reset();
        return false;
    }
    SetWindowIcon();
    return true;
}

bool WindowFrontEnd::OpenSurface() {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        log_.Error(std::string("Window: cannot make a drawing surface: ") + SDL_GetError());
        return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        log_.Error(std::string("Window: no software renderer: ") + SDL_GetError());
        surface_.reset();
        return false;
    }
    return true;
}

void WindowFrontEnd::SetWindowIcon() {
    // The installed icon's picture.
    const RgbaImage image = AppIcon::Paint(128);
    SurfacePtr icon(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                       image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

void WindowFrontEnd::FitCanvas() {
    // The canvas takes the window's shape; window points stand for the page's CSS px.
    int w = options_.width, h = options_.height;
    if (window_) SDL_GetWindowSize(window_.get(), &w, &h);
    World& world = client_.GameWorld();
    world.SetScreen(Screen::Fit(static_cast<float>(w), static_cast<float>(h)));
    const Vec2 size = world.GetScreen().size;
    SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(size.x), static_cast<int>(size.y));
    input_.SetCanvasSize(size.x, size.y);
}

void WindowFrontEnd::CreateDrawing() {
    FitCanvas();
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    device_ = std::make_unique<SdlDrawDevice>(renderer_.get());
    // On the CPU the frames go straight into the pixels the renderer would show (the window's
    // surface, when the software renderer draws on it, or the drawing surface).
    if (surface_)
        device_->DrawStraightInto(nullptr, surface_.get());
    else if (ownSoftwareRenderer_)
        device_->DrawStraightInto(window_.get(), nullptr);
    text_ = std::make_unique<TtfRasteriser>(EGGSPIN_FONT_PATH);
    atlas_ = sprites_.valid() ? std::make_unique<SpriteAtlas>(*device_, log_, sprites_.get())
                              : std::make_unique<SpriteAtlas>(*device_, log_, options_.spriteCacheDir);
    fonts_ = std::make_unique<FontCache>(*device_, *text_, log_);
    scene_ = std::make_unique<SceneRenderer>(*device_, *atlas_, *fonts_, GameSession::kCanvasWidth,
                                             GameSession::kCanvasHeight);
    scene_->SetPlainRedraw(options_.plainRedraw);
}

bool WindowFrontEnd::Open() {
    if (renderer_) return true;
    bool opened = false;
    const bool playing = options_.screenshot.empty();
    // Meanwhile the display is reached and the window made (tens of milliseconds each). Without a
    // GPU the frames are drawn in memory, and the sprites come in the raster's colours.
    const bool inMemory = options_.softwareRenderer || (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && WithoutGpu());
    sprites_ = std::async(std::launch::async, [directory = options_.spriteCacheDir, inMemory] {
        return SpriteAtlas::PaintAll(directory, inMemory);
    });
    if (options_.softwareRenderer) {
        opened = OpenSurface();
    } else if (playing && !DisplayAvailable()) {
        log_.Error(std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; ") + kHeadlessHint);
    } else if (StartVideo()) {
        if (playing && DrawsNowhere())
            log_.Error("no display: none answers at " + NamedDisplays() + "; " + kHeadlessHint);
        else
            opened = OpenWindow(true);
    } else if (!options_.screenshot.empty()) {
        // No display at all: a screenshot can still be drawn in memory.
        log_.Warning(std::string("Window: no video driver (") + SDL_GetError() + "), drawing the screenshot in memory");
        opened = OpenSurface();
    } else {
        log_.Error(std::string("no display: no video driver (") + SDL_GetError() + "); " + kHeadlessHint);
    }
    if (opened) CreateDrawing();
    return opened;
}

int WindowFrontEnd::Run() {
    if (!Open()) return 1;
    return options_.screenshot.empty() ? RunInteractive() : RunScreenshot();
}

// ---- playing ----

void WindowFrontEnd::StartSound() {
    if (!options_.sound || audio_ || soundThread_.joinable()) return;
    // The scene's clips now, so the first round does not stall on synthesis.
    std::vector<std::string> names = AudioSource::ClipsIn(client_.GameWorld());
    // Opening the device alone takes about a tenth of a second: the window does not wait for it.
    soundThread_ = std::thread([this, names = std::move(names)] {
        auto audio = std::make_unique<SdlAudio>(log_);
        if (audio->Ready()) audio->Preload(names);
        openingAudio_ = std::move(audio);
        soundOpened_.store(true, std::memory_order_release);
    });
}

void WindowFrontEnd::TakeSoundWhenReady() {
    if (!soundOpened_.load(std::memory_order_acquire) || !soundThread_.joinable()) return;
    soundThread_.join();
    if (!openingAudio_->Ready()) {
        openingAudio_.reset();
        return;
    }
    audio_ = std::move(openingAudio_);
    if (paused_) audio_->SetPaused(true);
    InstallAudio(audio_.get());
    audioInstalled_ = true;
}

void WindowFrontEnd::ShowFrame() {
    Draw();
    // Drawn straight into the window, the frame is on the screen already.
    if (!device_->PresentsItself()) SDL_RenderPresent(renderer_.get());
    TakeSoundWhenReady();
    // Clips the game asked for that were not made yet start as soon as they are.
    if (audio_) audio_->TakeMadeClips();
}

int WindowFrontEnd::RunInteractive() {
    StartSound();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_.get(), &info);
    // A renderer that does not wait for the display (the software one never does) is kept to the frame rate here.
    const bool paced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        SDL_Event event;
        while (running && SDL_PollEvent(&event)) running = HandleEvent(event);
        if (!running) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(kMaxFrame, static_cast<double>(now - last) / frequency);
        last = now;
        if (paused_) {
            // Away: nothing moves and nothing is drawn until the window comes back (or is uncovered).
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        StepUnlessAway(dt);
        if (client_.Finished()) break;
        const bool minimised = window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED);
        if (minimised) {
            SDL_Delay(50);
            continue;
        }
        ShowFrame();
        if (!paced) {
            // Without vsync, keep to about 60 frames a second rather than spin.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
        }
    }
    return 0;
}

bool WindowFrontEnd::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Quit();
            return false;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Quit();
                    return false;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    Pause();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    Resume();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // Uncovered while away: the frame as it stood, drawn again.
                    if (paused_ && renderer_) ShowFrame();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    FitCanvas();
                    break;
                default:
                    break;
            }
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Textures drawn into lost their pixels: the next frame paints everything again.
            if (device_) device_->Invalidate();
            if (scene_) scene_->Invalidate();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            Pause();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            Resume();
            return true;
        case SDL_APP_TERMINATING:
            Quit();
            return false;
        default:
            if (input_.Handle(event, client_.GameWorld().InputState()) == InputMapper::Action::Quit) {
                Quit();
                return false;
            }
            return true;
    }
}

ScreenRect WindowFrontEnd::Placement() const {
    std::vector<ScreenRect> usable;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) usable.push_back({r.x, r.y, r.w, r.h});
    }
    if (usable.empty()) return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height};
    if (!options_.placementFile.empty())
        if (const auto saved = WindowPlacement::Load(options_.placementFile))
            if (const auto reused = WindowPlacement::Reuse(*saved, usable)) return *reused;
    return WindowPlacement::BestFit(usable.front());
}

// Kept for the next run; a maximised or full-screen window keeps the size it had before.
void WindowFrontEnd::RememberPlacement() {
    if (!window_ || !options_.fitToScreen || options_.placementFile.empty()) return;
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    ScreenRect r;
    SDL_GetWindowPosition(window_.get(), &r.x, &r.y);
    SDL_GetWindowSize(window_.get(), &r.w, &r.h);
    if (!WindowPlacement::Save(options_.placementFile, r))
        log_.Warning("Window: cannot keep the window's place in " + options_.placementFile.string());
}

void WindowFrontEnd::StepUnlessAway(double realSeconds) {
    if (!paused_) client_.Step(realSeconds);
}

void WindowFrontEnd::Pause() {
    if (paused_) return;
    paused_ = true;
    RememberPlacement();
    if (audio_) audio_->SetPaused(true);
    client_.OnPause();
}

void WindowFrontEnd::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (audio_) audio_->SetPaused(false);
    client_.OnFocus();
}

void WindowFrontEnd::Quit() {
    if (quitSent_) return;
    quitSent_ = true;
    RememberPlacement();
    client_.OnQuit();
}

// ---- screenshots ----

void WindowFrontEnd::AdvanceGameTime(double seconds) {
    World& world = client_.GameWorld();
    const double start = world.Time().time;
    // At least one frame, so what the first frame sets up (Awake, Start) is on the picture.
    client_.Step(kScreenshotStep);
    // A stopped clock (the menu open) would never reach the time: give up after eight times as many frames.
    const auto maxFrames = static_cast<long>(std::ceil(seconds / kScreenshotStep)) * 8;
    for (long frame = 0; frame < maxFrames && world.Time().time - start < seconds - 1e-9; ++frame)
        client_.Step(kScreenshotStep);
}

void WindowFrontEnd::Draw() {
    // Looked up each frame: a resized window has a new surface.
    scene_->UseTexts(client_.Texts());
    scene_->Render(client_.GameWorld(), client_.CanvasRoot(), client_.TableRoot());
}

RgbaImage WindowFrontEnd::Capture() {
    if (!renderer_ && !Open()) return {};
    if (scene_) scene_->PaintAllChangesNext();  // a picture of this moment, all of it
    Draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    RgbaImage image(w, h);
    // Without the logical size the read covers the whole output, letterbox included.
    SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    const int read = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4);
    const Vec2 size = client_.GameWorld().GetScreen().size;
    SDL_RenderSetLogicalSize(renderer_.get(), static_cast<int>(size.x), static_cast<int>(size.y));
    if (read != 0) {
        log_.Error(std::string("Window: cannot read the frame back: ") + SDL_GetError());
        return {};
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

int WindowFrontEnd::RunScreenshot() {
    AdvanceGameTime(std::max(0.0, options_.after));
    const RgbaImage image = Capture();
    if (image.Empty()) return 1;
    // Presenting after the read keeps the window's contents in step on screen.
    if (window_) SDL_RenderPresent(renderer_.get());
    if (!PngWriter::Write(options_.screenshot, image)) {
        log_.Error("Window: cannot write the screenshot " + options_.screenshot);
        return 1;
    }
    log_.Info("Window: screenshot written to " + options_.screenshot);
    return 0;
}

}  // namespace eggspin
