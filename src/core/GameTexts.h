#pragma once
// The languages the game speaks and their text tables. English is the game's
// own text and the keys of the others; which one is in use follows the
// player's choice in the menu, else the system's or the browser's language.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/TextTable.h"

namespace eggspin {

enum class Language : int32_t { English, Chinese, Japanese };

inline constexpr Language kLanguages[] = {Language::English, Language::Chinese, Language::Japanese};

const TextTable& TextsOf(Language language);
// "en", "zh", "ja"; nullopt for a code the game does not speak.
std::optional<Language> LanguageOfCode(std::string_view code);
// A system or browser locale ("zh_CN.UTF-8", "ja-JP", "de"): the language of the game closest to it.
Language LanguageOfLocale(std::string_view locale);
// The one after it, round the list (the menu's switch).
Language NextLanguage(Language language);
// Texts drawn as they are in every language: the languages' own names.
bool IsUntranslatedName(std::string_view text);

}  // namespace eggspin
