/*
 * Hands save text to the page and takes it back later. Offer starts a download at once; Ask keeps
 * the callback and opens the picker, and the chosen file's text comes back in a later event
 * through eggspin_file_picked to Picked. Restart reloads only after the page's save queue is idle.
 */
#include "app/web/WebSaveCarrier.h"

#include <emscripten/emscripten.h>

#include "table/SaveFile.h"

namespace {

// The page calls a plain C function, which finds its object here. The last carrier made gets the
// picks, and destroying one clears this.
eggspin::WebSaveCarrier* carrier = nullptr;

// clang-format off
EM_JS(void, eggspin_offer_file, (const char* name, int nameLength, const char* text, int textLength), {
    const blob = new Blob([UTF8ToString(text, textLength)], {type: "text/plain"});
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name, nameLength);
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on

// The picker's file, cut at `limit` bytes (a longer one is no save, and the game says so).
// clang-format off
EM_JS(void, eggspin_ask_file, (int limit), {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain";
    input.style.display = "none";
    document.body.append(input);
    input.addEventListener("change", () => {
        const file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        file.slice(0, limit).text().then((text) => {
            const size = lengthBytesUTF8(text) + 1;
            const at = _malloc(size);
            stringToUTF8(text, at, size);
            Module._eggspin_file_picked(at);
            _free(at);
        }, (e) => console.error("profile: the file could not be read (" + (e && e.name) + ")"));
    });
    input.click();
});
// clang-format on

// clang-format off
EM_JS(void, eggspin_restart_when_saved, (), {
    window.eggspinSave.idle().then(() => location.reload());
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void eggspin_file_picked(const char* text) {
    // The page frees its text right after this call; Picked takes a std::string, so it has its own
    // copy.
    if (carrier) carrier->Picked(text);
}

namespace eggspin {

WebSaveCarrier::WebSaveCarrier() { carrier = this; }
WebSaveCarrier::~WebSaveCarrier() { carrier = nullptr; }

void WebSaveCarrier::Offer(std::string_view fileName, std::string_view text) {
    eggspin_offer_file(fileName.data(), static_cast<int>(fileName.size()), text.data(), static_cast<int>(text.size()));
}

void WebSaveCarrier::Ask(std::function<void(std::string)> take) {
    // Kept before the picker opens, as the answer comes after Ask returns. A new Ask replaces it;
    // a cancelled pick leaves it uncalled.
    take_ = std::move(take);
    // One byte over the limit, so an overlong file still shows as too long: with a limit of 100,
    // 500 plain letters arrive as 101.
    eggspin_ask_file(static_cast<int>(SaveFile::kMaxBytes + 1));
}

void WebSaveCarrier::Picked(std::string text) {
    if (take_) take_(std::move(text));
}

void WebSaveCarrier::Restart() { eggspin_restart_when_saved(); }

}  // namespace eggspin
