#include "core/GameTexts.h"

#include <cctype>

#include "core/TextTables.h"

namespace eggspin {

const TextTable& TextsOf(Language language) {
    static const TextTable english("en", "English", TextTables::English());
    static const TextTable chinese("zh", "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87", TextTables::Chinese());
    static const TextTable japanese("ja", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", TextTables::Japanese());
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
    return LanguageOfCode(code).value_or(Language::English);
}

Language NextLanguage(Language language) {
    const auto i = static_cast<size_t>(language);
    return kLanguages[(i + 1) % std::size(kLanguages)];
}

bool IsUntranslatedName(std::string_view text) {
    for (const Language l : kLanguages)
        if (TextsOf(l).Name() == text) return true;
    return false;
}

}  // namespace eggspin
