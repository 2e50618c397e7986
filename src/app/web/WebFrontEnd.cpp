#include "app/web/WebFrontEnd.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/GameSession.h"
#include "app/web/WebCanvas2dDevice.h"
#include "app/web/WebDrawDevice.h"
#include "platform/AudioSource.h"
#include "platform/LayoutProbe.h"
#include "platform/ModalBackdrop.h"
#include "platform/TextTable.h"
#include "platform/Widget.h"
#include "platform/World.h"

namespace eggspin {

// The font's alphabets and signs, inside the code (PageFont.cpp, made by the build).
extern const unsigned char kPageFont[];
extern const unsigned long kPageFontSize;

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr double kMaxFrame = 0.1;  // a long stall (a busy phone) must not jump the game ahead
// What later frames need is made in pieces after a frame, for about this long (a piece is never cut).
constexpr double kAheadBudgetMs = 6;

WebFrontEnd* Of(void* user) { return static_cast<WebFrontEnd*>(user); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    // Only the first finger plays; returning true keeps the browser from making mouse events of it.
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) Of(user)->PointerDown(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) Of(user)->PointerMove(t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            Of(user)->PointerUp(t.targetX, t.targetY);
        break;
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) Of(user)->PointerDown(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Of(user)->PointerMove(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) Of(user)->PointerUp(e->targetX, e->targetY);
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    if (e->repeat) return EM_FALSE;
    const Key key = WebFrontEnd::KeyFor(e->key);
    if (key == Key::Other) return EM_FALSE;  // the browser's own keys stay the browser's
    Of(user)->KeyDown(e->key);
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    Of(user)->Resized();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (e->hidden)
        Of(user)->Hidden();
    else
        Of(user)->Shown();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void* user) {
    Of(user)->ContextLost();
    return EM_TRUE;  // prevents the default: without it the browser never gives the context back
}

EM_BOOL OnContextRestored(int, const void*, void* user) {
    Of(user)->ContextRestored();
    return EM_TRUE;
}

// The browser's own animation frames, straight: its generic main loop would bring a large runtime
// object into the download that the page never uses.
EM_BOOL OnFrame(double, void* user) {
    if (Of(user)->Stopped()) return EM_FALSE;
    Of(user)->Frame();
    return EM_TRUE;
}

// The safe area's insets in CSS px: the page's env(safe-area-inset-*), through custom properties
// that a test may set to stand for a notch.
// clang-format off
EM_JS(double, eggspin_safe_inset, (int side), {
    const names = ['left', 'top', 'right', 'bottom'];
    const v = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--eggspin-inset-' + names[side]));
    return v > 0 ? v : 0;
});
// clang-format on

WebFrontEnd* leaving = nullptr;

// ?pixels=full keeps every device pixel even where WebGL is drawn on the CPU (screenshots to look at).
// clang-format off
EM_JS(int, eggspin_page_full_pixels, (), {
    return new URLSearchParams(location.search).get('pixels') === 'full' ? 1 : 0;
});
// clang-format on

// Whether the frames are painted in memory by the shared software raster (only where they changed)
// and put on a 2D canvas instead of drawn with WebGL: where the browser draws WebGL on the CPU
// (the page's probe, index.html). Such a browser lays pages together on the CPU as well and reads a
// WebGL canvas back every frame, waiting on the page's thread for its rasteriser to finish: on a
// busy phone that costs more than painting the changes ourselves. ?draw=webgl or ?draw=2d choose.
// clang-format off
EM_JS(int, eggspin_page_paints_itself, (), {
    const asked = new URLSearchParams(location.search).get('draw');
    if (asked === 'webgl') return 0;
    if (asked === '2d') return 1;
    return window.eggspinWebGLOnCpu === true ? 1 : 0;
});

// Work for later frames runs as a task of its own after the frame, so a touch that came in
// meanwhile is handled first: the browser puts input ahead of such tasks.
EM_JS(void, eggspin_post_make_ahead, (), {
    if (!Module.eggspinAhead) {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { Module.eggspinAhead.posted = false; Module._eggspin_make_ahead(); };
        Module.eggspinAhead = {port: channel.port2, posted: false};
    }
    if (Module.eggspinAhead.posted) return;
    Module.eggspinAhead.posted = true;
    Module.eggspinAhead.port.postMessage(0);
});

// A touch or key waits for the page's thread (where the browser can tell).
EM_JS(int, eggspin_input_waiting, (), {
    const s = navigator.scheduling;
    return s && s.isInputPending && s.isInputPending() ? 1 : 0;
});
// clang-format on

WebFrontEnd* makingAhead = nullptr;

// The font's other glyphs, fetched (from the offline copy once there is one) and handed in; a link
// that stalls gives up after half a minute, so no frame waits for them for ever.
// clang-format off
EM_JS(void, eggspin_fetch_more_glyphs, (), {
    fetch('eggspin-font-more.ttf', AbortSignal.timeout ? {signal: AbortSignal.timeout(30000)} : {})
        .then((r) => r.ok ? r.arrayBuffer() : Promise.reject(new Error('HTTP ' + r.status)))
        .then((bytes) => {
            const at = Module._malloc(bytes.byteLength);
            HEAPU8.set(new Uint8Array(bytes), at);
            Module._eggspin_more_glyphs(at, bytes.byteLength);
            Module._free(at);
        })
        .catch((e) => { console.warn('Page: the Chinese and Japanese letters did not come: ' + e.message); Module._eggspin_more_glyphs(0, 0); });
});
// clang-format on

// pagehide has no html5.h callback: a listener that calls back in.
// clang-format off
EM_JS(void, eggspin_listen_pagehide, (), {
    window.addEventListener(
        'pagehide', function() { Module._eggspin_page_hide(); });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_page_hide() {
    if (leaving) leaving->Leaving();
}

extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_make_ahead() {
    if (makingAhead) makingAhead->MakeAhead();
}

extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_more_glyphs(const unsigned char* fontData, int size) {
    if (makingAhead) makingAhead->MoreGlyphs(fontData, size > 0 ? static_cast<size_t>(size) : 0);
}

WebFrontEnd::WebFrontEnd(WindowClient& client, ILog& log, double speed) : client_(client), log_(log), speed_(speed) {}

bool WebFrontEnd::Start() {
    if (eggspin_page_paints_itself())
        device_ = std::make_unique<WebCanvas2dDevice>(GameSession::kCanvasWidth, GameSession::kCanvasHeight);
    else
        device_ = std::make_unique<WebDrawDevice>(GameSession::kCanvasWidth, GameSession::kCanvasHeight);
    if (!device_->Open(kCanvas)) {
        log_.Error(std::string("Page: ") + device_->Error());
        return false;
    }
    fullPixels_ = eggspin_page_full_pixels() != 0;
    FitCanvas();
    text_ = std::make_unique<StbTextRasteriser>(std::vector<unsigned char>(kPageFont, kPageFont + kPageFontSize),
                                                "the page's font");
    MakeDrawing();
    InstallAudio(&audio_);
    // The scene's sounds are made ahead, as the pictures are.
    audio_.MakeAhead(AudioSource::ClipsIn(client_.GameWorld()));
    if (const auto* dim = client_.GameWorld().FindComponent<ModalBackdrop>()) backdrop_ = dim->serial();

    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
    leaving = this;
    makingAhead = this;
    eggspin_listen_pagehide();

    last_ = emscripten_get_now();
    emscripten_request_animation_frame_loop(OnFrame, this);
    return true;
}

void WebFrontEnd::MakeDrawing() {
    atlas_ = std::make_unique<SpriteAtlas>(*device_, log_, SpriteAtlas::Lazily{});
    madeAhead_ = false;  // a new atlas paints its pictures ahead again
    MakeTexts();
}

void WebFrontEnd::MakeTexts() {
    scene_.reset();  // it draws with the letters it was given
    fonts_ = std::make_unique<FontCache>(*device_, *text_, log_);
    fonts_->BorrowWhileMoving(true);
    scene_ = std::make_unique<SceneRenderer>(*device_, *atlas_, *fonts_, GameSession::kCanvasWidth,
                                             GameSession::kCanvasHeight);
    // A phone's GPU draws the whole frame sooner than the page's thread works out what changed;
    // painted in memory, only what changed is painted again.
    scene_->SetPlainRedraw(!device_->DrawsInMemory());
}

void WebFrontEnd::FitCanvas() {
    // Asking the page for the canvas's size makes it lay itself out: only after a resize.
    if (fitted_) return;
    fitted_ = true;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    pixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
    // Without a GPU the browser pays for every pixel of every frame twice on the page's thread
    // (drawn, then laid into the page): one pixel a CSS pixel keeps such a phone smooth.
    if (device_->DrawsOnCpu() && !fullPixels_) pixelRatio_ = 1;
    // The canvas takes the page's shape and places its parts inside the safe area; a phone
    // turned mid-round goes on with the same round.
    const Insets insets{static_cast<float>(eggspin_safe_inset(0)), static_cast<float>(eggspin_safe_inset(1)),
                        static_cast<float>(eggspin_safe_inset(2)), static_cast<float>(eggspin_safe_inset(3))};
    World& world = client_.GameWorld();
    world.SetScreen(Screen::Fit(static_cast<float>(cssW), static_cast<float>(cssH), insets));
    canvasW_ = world.GetScreen().size.x;
    canvasH_ = world.GetScreen().size.y;
    device_->SetLogicalSize(static_cast<int>(canvasW_), static_cast<int>(canvasH_));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * pixelRatio_)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * pixelRatio_)));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(kCanvas, w, h);
    device_->SetOutputSize(w, h);
}

void WebFrontEnd::Frame() {
    const double now = emscripten_get_now();
    const double dt = std::min(kMaxFrame, std::max(0.0, (now - last_) / 1000.0));
    last_ = now;
    FitCanvas();
    client_.Step(dt * speed_);
    if (contextLost_) return;  // nothing can be drawn until the context is back
    if (WaitsForGlyphs()) return;
    ColourBars();
    scene_->UseTexts(client_.Texts());
    scene_->Render(client_.GameWorld(), client_.CanvasRoot(), client_.TableRoot());
    // The first frame goes to the screen as soon as it is drawn: what later frames need waits a frame.
    if (frames_ > 0 && !madeAhead_) eggspin_post_make_ahead();
    frameMs_[static_cast<size_t>(frames_) % kTimedFrames] = static_cast<float>(emscripten_get_now() - now);
    ++frames_;
}

void WebFrontEnd::ColourBars() {
    const float* night = PageDrawDevice::kNight;
    float a = 0;
    Color dim;
    const auto* backdrop = dynamic_cast<const ModalBackdrop*>(client_.GameWorld().FindLive(backdrop_));
    if (backdrop && backdrop->dim && backdrop->gameObject().activeInHierarchy()) {
        dim = backdrop->dim->color;
        a = std::clamp(dim.a * backdrop->gameObject().alpha, 0.0f, 1.0f);
    }
    device_->SetBarColour(night[0] + (dim.r - night[0]) * a, night[1] + (dim.g - night[1]) * a,
                          night[2] + (dim.b - night[2]) * a);
}

bool WebFrontEnd::WaitsForGlyphs() {
    if (glyphs_ == Glyphs::Settled || !text_ || !client_.CanvasRoot()) return false;
    const TextTable* table = client_.Texts();
    for (const ShownText& t : ShownTexts(client_.GameWorld(), *client_.CanvasRoot())) {
        if (text_->Covers(table ? table->Translate(t.text, translated_) : std::string_view(t.text))) continue;
        AskForMoreGlyphs();
        return glyphs_ == Glyphs::Coming;
    }
    return false;
}

void WebFrontEnd::AskForMoreGlyphs() {
    if (glyphs_ != Glyphs::FirstOnly) return;
    glyphs_ = Glyphs::Coming;
    eggspin_fetch_more_glyphs();
}

void WebFrontEnd::MoreGlyphs(const unsigned char* fontData, size_t size) {
    if (glyphs_ == Glyphs::Settled) return;
    glyphs_ = Glyphs::Settled;  // had or not, no frame waits for them any more
    if (!fontData || !text_->AddMoreGlyphs(std::vector<unsigned char>(fontData, fontData + size))) {
        log_.Warning("Page: the font's Chinese and Japanese letters are missing; those texts show without them");
        return;
    }
    // Texts drawn without them (none, unless one was shown while they could not be had) are
    // rendered again.
    if (text_->MissedGlyphs() > 0 && atlas_ && !contextLost_) MakeTexts();
}

void WebFrontEnd::MakeAhead() {
    if (stopped_ || contextLost_ || madeAhead_) return;
    // The rest of the font first: a player may pick another language any moment.
    AskForMoreGlyphs();
    // At least one piece a frame while any is left, so a slow phone has it all within seconds;
    // more while time is left before the next frame and no touch waits. Sounds first: the round's
    // tune is the longest to make, and START plays it.
    const double start = emscripten_get_now();
    for (bool first = true; first || (emscripten_get_now() - start < kAheadBudgetMs && !eggspin_input_waiting());
         first = false) {
        if (!audio_.MakeNext() && !atlas_->PaintPending()) {
            madeAhead_ = true;
            return;
        }
    }
}

std::vector<float> WebFrontEnd::FrameTimes() const {
    std::vector<float> out;
    const long count = std::min<long>(frames_, static_cast<long>(kTimedFrames));
    for (long i = frames_ - count; i < frames_; ++i) out.push_back(frameMs_[static_cast<size_t>(i) % kTimedFrames]);
    return out;
}

// ---- where things are ----

Vec2 WebFrontEnd::CssToCanvas(double cssX, double cssY) const {
    // The canvas letterboxed into the device pixels as the renderer places it.
    const float scale = std::min(static_cast<float>(width_) / canvasW_, static_cast<float>(height_) / canvasH_);
    const float left = (static_cast<float>(width_) - std::floor(canvasW_ * scale)) / 2;
    const float top = (static_cast<float>(height_) - std::floor(canvasH_ * scale)) / 2;
    const float lx = (static_cast<float>(cssX * pixelRatio_) - std::floor(left)) / scale;
    const float ly = (static_cast<float>(cssY * pixelRatio_) - std::floor(top)) / scale;
    return {lx - canvasW_ / 2, canvasH_ / 2 - ly};
}

Vec2 WebFrontEnd::CanvasToCss(Vec2 canvas) const {
    const float scale = std::min(static_cast<float>(width_) / canvasW_, static_cast<float>(height_) / canvasH_);
    const float left = std::floor((static_cast<float>(width_) - std::floor(canvasW_ * scale)) / 2);
    const float top = std::floor((static_cast<float>(height_) - std::floor(canvasH_ * scale)) / 2);
    const float px = left + (canvas.x + canvasW_ / 2) * scale, py = top + (canvasH_ / 2 - canvas.y) * scale;
    return {px / static_cast<float>(pixelRatio_), py / static_cast<float>(pixelRatio_)};
}

// ---- input ----

void WebFrontEnd::PointerDown(double cssX, double cssY) {
    if (pointerHeld_) return;
    pointerHeld_ = true;
    client_.GameWorld().InputState().PointerDown(CssToCanvas(cssX, cssY));
}

void WebFrontEnd::PointerMove(double cssX, double cssY) {
    if (pointerHeld_) client_.GameWorld().InputState().PointerMove(CssToCanvas(cssX, cssY));
}

void WebFrontEnd::PointerUp(double cssX, double cssY) {
    if (!pointerHeld_) return;
    pointerHeld_ = false;
    client_.GameWorld().InputState().PointerUp(CssToCanvas(cssX, cssY));
}

Key WebFrontEnd::KeyFor(const char* key) {
    struct Name {
        const char* name;
        Key key;
    };
    // A page has no program to quit: Q is left to the browser.
    static const Name kNames[] = {
        {" ", Key::Start},        {"Enter", Key::Start},    {"f", Key::Speed},          {"F", Key::Speed},
        {"Escape", Key::Menu},    {"h", Key::Help},         {"H", Key::Help},           {"1", Key::Keypad1},
        {"2", Key::Keypad2},      {"3", Key::Keypad3},      {"4", Key::Keypad4},        {"5", Key::Keypad5},
        {"6", Key::Keypad6},      {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Backspace", Key::Back},
    };
    for (const Name& n : kNames)
        if (std::strcmp(n.name, key) == 0) return n.key;
    return Key::Other;
}

void WebFrontEnd::KeyDown(const char* key) { client_.GameWorld().InputState().KeyDown(KeyFor(key)); }

// ---- the page's life ----

void WebFrontEnd::Hidden() {
    if (paused_) return;
    paused_ = true;
    audio_.SetPaused(true);
    client_.OnPause();
}

void WebFrontEnd::Shown() {
    if (!paused_ || stopped_) return;
    paused_ = false;
    audio_.SetPaused(false);
    last_ = emscripten_get_now();  // the time away is not game time
    client_.OnFocus();
}

void WebFrontEnd::ContextLost() {
    if (contextLost_) return;
    contextLost_ = true;
    device_->ContextLost();
    log_.Warning("Page: the GPU dropped the canvas; the game goes on and is drawn again when it is back");
}

void WebFrontEnd::ContextRestored() {
    if (!contextLost_) return;
    // The old pictures go back to the device before it makes its own things again.
    scene_.reset();
    fonts_.reset();
    atlas_.reset();
    if (!device_->Restore()) {
        log_.Error(std::string("Page: the canvas came back unusable: ") + device_->Error());
        return;
    }
    MakeDrawing();
    contextLost_ = false;
    ++restores_;
    log_.Info("Page: the canvas is back; every picture is made again");
}

void WebFrontEnd::Stop() {
    if (stopped_) return;
    Hidden();         // saves as the pause does
    stopped_ = true;  // the next animation frame ends the loop
}

void WebFrontEnd::Leaving() {
    // A page being put away may come back from the browser's cache: the same path as hiding it.
    Hidden();
}

}  // namespace eggspin
