/*
 * Keeps the settings in a map in memory and converts the whole map to and from one text. The
 * constructor loads that text, the getters and setters work on pending_ alone, and Flush writes
 * pending_ out and copies it to saved_ once the slots accept it. A change that is not flushed is
 * lost with the object.
 */
#include "platform/SnapshotPreferenceStore.h"

#include <charconv>

namespace eggspin {
namespace {

constexpr std::string_view kHeader = "eggspin-profile 1";

// With these characters escaped in keys and values, a raw '=' or LF can only be a separator.
bool Escaped(char c) { return c == '%' || c == '=' || c == '\n' || c == '\r'; }

void AppendEscaped(std::string& out, std::string_view s) {
    static const char* kHex = "0123456789ABCDEF";
    for (char c : s) {
        if (!Escaped(c)) {
            out += c;
            continue;
        }
        // The high half of the byte picks the first digit and the low half the second: '=' is 0x3D
        // and becomes %3D.
        const auto b = static_cast<unsigned char>(c);
        out += '%';
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
}

std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            // AppendEscaped leaves none of these bare, so one found here, such as a second '=' in
            // a line, rejects the text.
            if (Escaped(s[i])) return std::nullopt;
            out += s[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must be present: "%3" has size 2, and 0 + 2 >= 2 rejects it.
        if (i + 2 >= s.size()) return std::nullopt;
        const auto [p, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
        // The parse stops at the first character that is no hex digit, so "%3G" reads 3 without an
        // error and only the end pointer shows the fault.
        if (ec != std::errc() || p != s.data() + i + 3) return std::nullopt;
        out += static_cast<char>(value);
        i += 2;
    }
    return out;
}

}  // namespace

std::string SnapshotPreferenceStore::Encode(const Values& values) {
    std::string text(kHeader);
    text += '\n';
    for (const auto& [key, value] : values) {
        AppendEscaped(text, key);
        text += '=';
        AppendEscaped(text, value);
        text += '\n';
    }
    return text;
}

// All or nothing: one bad line rejects the whole text. The header followed by its LF and nothing
// else is a valid, empty profile.
std::optional<SnapshotPreferenceStore::Values> SnapshotPreferenceStore::Decode(std::string_view text) {
    // Every line ends in LF, the last one included: a text cut short shows.
    if (text.substr(0, kHeader.size()) != kHeader || text.size() == kHeader.size() || text[kHeader.size()] != '\n')
        return std::nullopt;
    Values values;
    size_t at = kHeader.size() + 1;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text.substr(at, end - at);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        auto key = Unescape(line.substr(0, eq));
        auto value = Unescape(line.substr(eq + 1));
        // The emplace fails on a key already present, so a repeated key also counts as damage.
        if (!key || !value || !values.emplace(std::move(*key), std::move(*value)).second) return std::nullopt;
        at = end + 1;
    }
    return values;
}

SnapshotPreferenceStore::SnapshotPreferenceStore(ITextSlots& slots, std::string key, ILog& log, long long utcSeconds)
    : slots_(slots), key_(std::move(key)), log_(log) {
    // No stored text is not damage: both maps stay empty and nothing is logged.
    const std::optional<std::string> text = slots_.Read(key_);
    if (!text) return;
    if (auto values = Decode(*text)) {
        saved_ = std::move(*values);
        pending_ = saved_;
        return;
    }
    // Nothing is thrown away: the damaged text stays beside the fresh profile.
    const std::string kept = key_ + ".corrupt-" + std::to_string(utcSeconds);
    // Only the copy is written here; the text under key_ stays until the next successful Flush
    // replaces it.
    const bool stored = slots_.Write(kept, *text);
    log_.Warning("profile: the saved profile is damaged; " +
                 (stored ? "kept as " + kept + ", " : std::string("it could not be set aside, ")) +
                 "starting a fresh one");
}

int32_t SnapshotPreferenceStore::GetInt(std::string_view key, int32_t defaultValue) {
    auto it = pending_.find(key);
    if (it == pending_.end()) return defaultValue;
    int32_t v = defaultValue;
    const std::string& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole string and fit 32 bits: "12x" and "3000000000" both give the
    // default.
    return ec == std::errc() && p == s.data() + s.size() ? v : defaultValue;
}

void SnapshotPreferenceStore::SetInt(std::string_view key, int32_t value) {
    pending_[std::string(key)] = std::to_string(value);
}

std::string SnapshotPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    auto it = pending_.find(key);
    return it == pending_.end() ? std::string(defaultValue) : it->second;
}

void SnapshotPreferenceStore::SetString(std::string_view key, std::string_view value) {
    pending_[std::string(key)] = std::string(value);
}

bool SnapshotPreferenceStore::HasKey(std::string_view key) { return pending_.find(key) != pending_.end(); }

bool SnapshotPreferenceStore::Flush() {
    // A refusal leaves pending_ and saved_ as they are, so the next Flush tries again with
    // everything.
    if (!slots_.Write(key_, Encode(pending_))) {
        // failed_ still holds the previous result here, so a run of refusals logs one line until a
        // write succeeds.
        if (!failed_) log_.Error("profile: the browser did not store the save (storage full or blocked)");
        failed_ = true;
        const std::string_view why = slots_.Problem();
        refused_ = why.empty() ? "the browser's storage refused it" : std::string(why);
        return false;
    }
    failed_ = false;
    refused_.clear();
    saved_ = pending_;
    ++saves_;
    return true;
}

std::string_view SnapshotPreferenceStore::SaveProblem() const {
    return failed_ ? std::string_view(refused_) : slots_.Problem();
}

}  // namespace eggspin
