/*
 * Both getters go through one template that parses the stored text at the width of its result, so
 * a number that Long accepts can still be out of range for Int. A missing key gives the default
 * silently; unusable text gives it with a warning.
 */
#include "core/StoredNumber.h"

#include <charconv>
#include <string>

#include "platform/Services.h"

namespace eggspin {
namespace {

// The stored text as it can go on one log line: control bytes escaped, long text cut.
std::string Printable(const std::string& text) {
    // Counts bytes of the stored text, not of the output, where an escaped byte takes four
    // characters.
    constexpr size_t kShown = 40;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Unsigned, so that bytes from 0x80 up compare above 0x20 and pass unescaped.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High half first, then low: a newline, 0x0a, becomes \x0a.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

template <class T>
T Read(IPreferenceStore& store, std::string_view key, T defaultValue) {
    if (!store.HasKey(key)) return defaultValue;
    const std::string text = store.GetString(key, "");
    T value = defaultValue;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a partial match: "12abc" parses as 12 but stops at the a.
    if (ec == std::errc() && end == text.data() + text.size()) return value;
    Services::Log().Warning("profile: stored " + std::string(key) + "=\"" + Printable(text) +
                            "\" is not a number the game can use; using " + std::to_string(defaultValue));
    return defaultValue;
}

}  // namespace

int32_t StoredNumber::Int(IPreferenceStore& store, std::string_view key, int32_t defaultValue) {
    return Read<int32_t>(store, key, defaultValue);
}

int64_t StoredNumber::Long(IPreferenceStore& store, std::string_view key, int64_t defaultValue) {
    return Read<int64_t>(store, key, defaultValue);
}

}  // namespace eggspin
