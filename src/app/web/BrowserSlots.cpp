#include "app/web/BrowserSlots.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// The text under the key as a malloc'd UTF-8 string, or null.
// clang-format off
EM_JS(char*, eggspin_storage_read, (const char* key, int keyLength), {
    try {
        const text = localStorage.getItem(UTF8ToString(key, keyLength));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// clang-format off
EM_JS(int, eggspin_storage_write, (const char* key, int keyLength, const char* text, int textLength), {
    try {
        localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(text, textLength));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

namespace eggspin {

std::optional<std::string> BrowserSlots::Read(std::string_view key) {
    char* text = eggspin_storage_read(key.data(), static_cast<int>(key.size()));
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool BrowserSlots::Write(std::string_view key, std::string_view text) {
    return eggspin_storage_write(key.data(), static_cast<int>(key.size()), text.data(),
                                 static_cast<int>(text.size())) != 0;
}

}  // namespace eggspin
