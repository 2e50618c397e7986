/*
 * Translates a text by trying the exact key, then the key with its digit runs as '#', then the
 * open-ended beginnings; a text that matches none comes back unchanged. The constructor indexes
 * the entries once as views, and the lookups only read that index.
 */
#include "platform/TextTable.h"

namespace eggspin {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TextTable::TextTable(std::string_view code, std::string_view name, std::span<const Entry> entries)
    : code_(code), name_(name), entries_(entries) {
    byKey_.reserve(entries.size());
    for (const Entry& e : entries) {
        // The first entry wins when a key is repeated.
        byKey_.emplace(e.key, e.text);
        if (e.key.ends_with('*')) openEnded_.push_back({e.key.substr(0, e.key.size() - 1), e.text});
    }
}

bool TextTable::Knows(std::string_view text) const {
    if (byKey_.contains(KeyOf(text))) return true;
    for (const Entry& e : openEnded_)
        if (text.starts_with(e.key)) return true;
    return false;
}

std::string_view TextTable::TranslateOpenEnded(std::string_view text, std::string& scratch) const {
    // Beginnings are tried in table order, so a longer one must stand before a shorter one that it
    // starts with.
    for (const Entry& e : openEnded_) {
        if (!text.starts_with(e.key)) continue;
        const size_t star = e.text.find('*');
        // Without a '*' the whole translation is taken and the rest of the text is dropped.
        scratch.assign(e.text.substr(0, star));
        if (star != std::string_view::npos) {
            scratch += text.substr(e.key.size());
            scratch += e.text.substr(star + 1);
        }
        return scratch;
    }
    return text;
}

bool TextTable::HasWords(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up belong to non-ASCII characters in UTF-8 and count as letters; "12:30"
        // has none.
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u >= 0x80) return true;
    }
    return false;
}

std::string TextTable::KeyOf(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            key += text[i];
            continue;
        }
        key += '#';
        while (i + 1 < text.size() && isDigit(text[i + 1])) ++i;
    }
    return key;
}

// The result may point into text, the table or scratch, so use it before either argument changes.
std::string_view TextTable::Translate(std::string_view text, std::string& scratch) const {
    if (!HasWords(text)) return text;
    if (const auto it = byKey_.find(text); it != byKey_.end()) return it->second;
    // The key is put together in the scratch, which then takes the translation: no allocation
    // once the scratch has grown, as the renderer asks for every label every frame.
    scratch.clear();
    bool numbered = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            scratch += text[i];
            continue;
        }
        numbered = true;
        scratch += '#';
        while (i + 1 < text.size() && isDigit(text[i + 1])) ++i;
    }
    // Without digits the scratch equals the text, which has already missed.
    const auto it = numbered ? byKey_.find(std::string_view(scratch)) : byKey_.end();
    if (it == byKey_.end()) return TranslateOpenEnded(text, scratch);
    // The numbers of the text, in order, into the translation's '#'s.
    const std::string_view translation = it->second;
    scratch.clear();
    // Walks the original text once: "PRIZE 250" with the translation "# WON" gives "250 WON". A
    // '#' beyond the last number becomes nothing.
    size_t at = 0;
    for (const char c : translation) {
        if (c != '#') {
            scratch += c;
            continue;
        }
        while (at < text.size() && !isDigit(text[at])) ++at;
        while (at < text.size() && isDigit(text[at])) scratch += text[at++];
    }
    return scratch;
}

}  // namespace eggspin
