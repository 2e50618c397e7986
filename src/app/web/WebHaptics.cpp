/*
 * Asks the browser through small JavaScript functions. Whether it can vibrate is read once, at
 * construction, and gates each later pattern; language and reduced motion are asked afresh at each
 * call.
 */
#include "app/web/WebHaptics.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// clang-format off
EM_JS(int, eggspin_can_vibrate, (), {
    return typeof navigator.vibrate === "function" && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
// HEAP32 is indexed in 4-byte ints, so the byte address is shifted: a pattern at 4096 starts at
// index 1024. An exception from the browser is dropped.
EM_JS(void, eggspin_vibrate, (const int* pattern, int count), {
    try { navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count))); } catch (e) {}
});
EM_JS(char*, eggspin_browser_language, (), {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(language) + 1;
    const at = _malloc(size);
    stringToUTF8(language, at, size);
    return at;
});
EM_JS(int, eggspin_reduces_motion, (), {
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

namespace eggspin {

WebHaptics::WebHaptics() : available_(eggspin_can_vibrate() != 0) {}

void WebHaptics::Vibrate(std::span<const int> pattern) {
    if (available_ && !pattern.empty()) eggspin_vibrate(pattern.data(), static_cast<int>(pattern.size()));
}

std::string BrowserLanguage() {
    char* raw = eggspin_browser_language();
    std::string language = raw ? raw : "";
    // The page's side took this memory with _malloc, so it is freed here, after the copy.
    std::free(raw);
    return language;
}

bool BrowserReducesMotion() { return eggspin_reduces_motion() != 0; }

}  // namespace eggspin
