// The browser build's entry: the game session on the page's storage, drawn on
// its canvas, and the page's read-only test hooks (window.eggspin in shell.html).
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/SessionClient.h"
#include "app/web/BrowserSlots.h"
#include "app/web/ConsoleLog.h"
#include "app/web/WebFrontEnd.h"
#include "app/web/WebHaptics.h"
#include "app/web/WebSaveCarrier.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/LayoutProbe.h"
#include "platform/SceneObject.h"
#include "platform/SnapshotPreferenceStore.h"
#include "platform/TextTable.h"
#include "platform/WallClock.h"
#include "platform/World.h"

namespace {

using namespace eggspin;

// Lives as long as the page: main returns once the frames are started.
struct Page {
    ConsoleLog log;
    SystemWallClock clock;
    BrowserSlots slots;
    WebHaptics haptics;
    WebSaveCarrier carrier;
    std::unique_ptr<SnapshotPreferenceStore> store;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionClient> client;
    std::unique_ptr<WebFrontEnd> frontEnd;
    std::string answer;
};
Page* page = nullptr;

// ?speed=N runs the game clock N times faster (tests); 1 otherwise.
// clang-format off
EM_JS(double, eggspin_page_speed, (), {
    const v = parseFloat(new URLSearchParams(location.search).get('speed'));
    return v > 0 && v <= 16 ? v : 1;
});
// clang-format on

// The page's own notice (index.html) when the canvas gives no WebGL after all.
// clang-format off
EM_JS(void, eggspin_show_no_webgl, (), {
    if (typeof noWebGL === 'function') noWebGL();
});
// clang-format on

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static const char* kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 15];
            out += kHex[c & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

// Where an object is ("Name" or "Name/Child/Path", from the first active object of that name):
// {x, y} in CSS pixels on the canvas, whether it is shown, its label's text and how far its button
// is drawn held down (0 at rest, 1 all the way); null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eggspin_where(const char* path) {
    if (!page || !page->session) return "null";
    const std::string_view whole(path);
    const size_t slash = whole.find('/');
    const SceneObject* object = page->session->world().FindByName(std::string(whole.substr(0, slash)));
    if (object && slash != std::string_view::npos) object = object->Find(whole.substr(slash + 1));
    if (!object) return "null";
    const Vec3 p = object->WorldPosition();
    const Vec2 css = page->frontEnd->CanvasToCss({p.x, p.y});
    page->answer = "{\"x\":" + std::to_string(css.x) + ",\"y\":" + std::to_string(css.y) +
                   ",\"shown\":" + (object->activeInHierarchy() ? "true" : "false") + ",\"text\":";
    const Label* label = object->GetComponent<Label>();
    AppendJsonString(page->answer, label ? std::string_view(label->text) : std::string_view());
    const Button* button = object->GetComponent<Button>();
    page->answer += ",\"pressed\":" + std::to_string(button ? button->pressLook : 0.0f) + '}';
    return page->answer.c_str();
}

// What takes a tap now (the top window's controls while one is open), as a JSON array of
// {name, x, y, w, h}: each hit area in CSS px from the canvas's top left.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eggspin_buttons() {
    if (!page || !page->session) return "[]";
    page->answer = "[";
    for (const TapTarget& t : TapTargets(page->session->world())) {
        const Vec2 topLeft = page->frontEnd->CanvasToCss({t.area.left, t.area.top});
        const Vec2 bottomRight = page->frontEnd->CanvasToCss({t.area.right, t.area.bottom});
        if (page->answer.size() > 1) page->answer += ',';
        page->answer += "{\"name\":";
        AppendJsonString(page->answer, t.name);
        page->answer += ",\"x\":" + std::to_string(topLeft.x) + ",\"y\":" + std::to_string(topLeft.y) +
                        ",\"w\":" + std::to_string(bottomRight.x - topLeft.x) +
                        ",\"h\":" + std::to_string(bottomRight.y - topLeft.y) + "}";
    }
    page->answer += ']';
    return page->answer.c_str();
}

// Every text drawn now, as a JSON array of {text, px, lang}: the words as the player reads them
// in the language in use, and the font's size in CSS px.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eggspin_texts() {
    if (!page || !page->session) return "[]";
    const Screen& screen = page->session->world().GetScreen();
    const TextTable& table = page->session->Texts();
    std::string translated;
    page->answer = "[";
    for (const ShownText& t : ShownTexts(page->session->world(), *page->session->CanvasRoot())) {
        if (page->answer.size() > 1) page->answer += ',';
        page->answer += "{\"text\":";
        AppendJsonString(page->answer, table.Translate(t.text, translated));
        page->answer += ",\"px\":" + std::to_string(screen.Css(t.fontUnits)) + ",\"lang\":";
        AppendJsonString(page->answer, table.Code());
        page->answer += "}";
    }
    page->answer += ']';
    return page->answer.c_str();
}

// The last frames' times on the page's thread, in milliseconds, oldest first (a JSON array).
extern "C" EMSCRIPTEN_KEEPALIVE const char* eggspin_frame_times() {
    if (!page || !page->frontEnd) return "[]";
    page->answer = "[";
    for (float ms : page->frontEnd->FrameTimes()) {
        if (page->answer.size() > 1) page->answer += ',';
        page->answer += std::to_string(ms);
    }
    page->answer += ']';
    return page->answer.c_str();
}

// Another tab takes the save over (save.js): this one saves and stops.
extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_stop_playing() {
    if (page && page->frontEnd) page->frontEnd->Stop();
}

extern "C" EMSCRIPTEN_KEEPALIVE int eggspin_canvas_restores() {
    return page && page->frontEnd ? page->frontEnd->Restores() : 0;
}

// The language the game speaks now ("en", "zh", "ja").
extern "C" EMSCRIPTEN_KEEPALIVE const char* eggspin_language() {
    if (!page || !page->session) return "en";
    page->answer = std::string(page->session->Texts().Code());
    return page->answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int eggspin_frames_drawn() {
    return page && page->frontEnd ? static_cast<int>(page->frontEnd->FramesDrawn()) : 0;
}

int main() {
    static Page instance;  // the page's whole life: the runtime never exits
    page = &instance;
    page->store =
        std::make_unique<SnapshotPreferenceStore>(page->slots, "eggspin.profile", page->log, page->clock.UtcSeconds());
    SessionOptions options;
    options.log = &page->log;
    options.clock = &page->clock;
    options.store = page->store.get();
    options.taps = true;
    options.haptics = &page->haptics;
    options.systemLocale = BrowserLanguage();
    options.systemReducesMotion = BrowserReducesMotion();
    options.saveCarrier = &page->carrier;
#ifdef EGGSPIN_HAS_BULLET
    options.scriptedLandings = false;
#endif
    page->session = std::make_unique<GameSession>(options);
    page->client = std::make_unique<SessionClient>(*page->session);
    page->frontEnd = std::make_unique<WebFrontEnd>(*page->client, page->log, eggspin_page_speed());
    if (page->frontEnd->Start()) return 0;
    eggspin_show_no_webgl();
    return 1;
}
