#include "app/web/BrowserSlots.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

eggspin::BrowserSlots* listening = nullptr;

// The text under the key as a malloc'd UTF-8 string, or null.
// clang-format off
EM_JS(char*, eggspin_save_read, (const char* key, int keyLength), {
    const text = window.eggspinSave.read(UTF8ToString(key, keyLength));
    if (text === null || text === undefined) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// clang-format off
EM_JS(int, eggspin_save_write, (const char* key, int keyLength, const char* text, int textLength), {
    return window.eggspinSave.write(UTF8ToString(key, keyLength), UTF8ToString(text, textLength)) ? 1 : 0;
});
// clang-format on

// The page tells the game each verdict, and that the tab stops playing (another tab takes over).
// clang-format off
EM_JS(void, eggspin_save_listen, (), {
    const tell = (why) => {
        const size = lengthBytesUTF8(why) + 1;
        const at = _malloc(size);
        stringToUTF8(why, at, size);
        Module._eggspin_save_problem(at);
        _free(at);
    };
    window.eggspinSave.onProblem(tell);
    window.eggspinSave.onStop(() => Module._eggspin_stop_playing());
    tell(window.eggspinSave.problem());
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_save_problem(const char* problem) {
    if (listening) listening->SetProblem(problem);
}

namespace eggspin {

BrowserSlots::BrowserSlots() {
    listening = this;
    eggspin_save_listen();
}

BrowserSlots::~BrowserSlots() { listening = nullptr; }

std::optional<std::string> BrowserSlots::Read(std::string_view key) {
    char* text = eggspin_save_read(key.data(), static_cast<int>(key.size()));
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool BrowserSlots::Write(std::string_view key, std::string_view text) {
    return eggspin_save_write(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size())) !=
           0;
}

}  // namespace eggspin
