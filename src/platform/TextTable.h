#pragma once
// What the game's texts read as in one language. The game writes its texts in
// English and those are the keys; a text with numbers in it is looked up with
// each run of digits as '#' ("LINE PRIZE #"), and its numbers go back in, in
// order. A key ending in '*' starts a text whose rest comes from elsewhere (a
// reason the system gives) and goes where the translation has its '*'. A text
// the table does not hold (a number, an address) is drawn as it is.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eggspin {

class TextTable {
public:
    struct Entry {
        std::string_view key;
        std::string_view text;
    };

    // `entries` must outlive the table (the game's tables are static).
    TextTable(std::string_view code, std::string_view name, std::span<const Entry> entries);

    std::string_view Code() const { return code_; }  // "en", "zh", "ja"
    std::string_view Name() const { return name_; }  // in its own language
    std::span<const Entry> Entries() const { return entries_; }
    bool Has(std::string_view key) const { return byKey_.contains(key); }
    // Whether a text as shown, numbers and all, has an entry.
    bool Knows(std::string_view text) const;

    // The text as this language shows it; `scratch` holds it when it had to be put together.
    std::string_view Translate(std::string_view text, std::string& scratch) const;

    // The key a text is looked up by: every run of digits as '#'.
    static std::string KeyOf(std::string_view text);
    // Whether a text has anything to translate (letters; a bare number has none).
    static bool HasWords(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::string_view code_, name_;
    std::span<const Entry> entries_;
    std::unordered_map<std::string_view, std::string_view, Hash, std::equal_to<>> byKey_;
    std::vector<Entry> openEnded_;  // the '*' keys, without their '*'
    std::string_view TranslateOpenEnded(std::string_view text, std::string& scratch) const;
};

}  // namespace eggspin
