/*
 * Matches language codes, locales and the languages' own names against one text table per
 * language, each built on the first TextsOf call and kept until the program ends. The lookups walk
 * kLanguages, so a language left out of that list is not found.
 */
#include "core/GameTexts.h"

#include <cctype>

#include "core/TextTables.h"

namespace eggspin {

const TextTable& TextsOf(Language language) {
    // The names are spelt out, not escaped: the page's font keeps the glyphs the sources spell.
    static const TextTable english("en", "English", TextTables::English());
    static const TextTable chinese("zh", "简体中文", TextTables::Chinese());
    static const TextTable japanese("ja", "日本語", TextTables::Japanese());
    switch (language) {
        case Language::Chinese:
            return chinese;
        case Language::Japanese:
            return japanese;
        case Language::English:
            break;
    }
    return english;
}

std::optional<Language> LanguageOfCode(std::string_view code) {
    for (const Language l : kLanguages)
        if (TextsOf(l).Code() == code) return l;
    return std::nullopt;
}

Language LanguageOfLocale(std::string_view locale) {
    // The language part: up to the first '_', '-', '.' or '@' ("zh_CN.UTF-8", "ja-JP").
    std::string code;
    for (const char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "de_AT" is cut to "de", which no table carries, so English is returned.
    return LanguageOfCode(code).value_or(Language::English);
}

Language NextLanguage(Language language) {
    // The enum value is the index into kLanguages, so both must keep the same order; after
    // Japanese, (2 + 1) % 3 gives 0, English.
    const auto i = static_cast<size_t>(language);
    return kLanguages[(i + 1) % std::size(kLanguages)];
}

bool IsUntranslatedName(std::string_view text) {
    for (const Language l : kLanguages)
        if (TextsOf(l).Name() == text) return true;
    return false;
}

}  // namespace eggspin
