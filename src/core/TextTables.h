#pragma once
// The game's texts, one table per language (TextsEnglish.cpp, TextsChinese.cpp,
// TextsJapanese.cpp). Read them through TextsOf (GameTexts.h).
#include <span>

#include "platform/TextTable.h"

namespace eggspin::TextTables {

std::span<const TextTable::Entry> English();
std::span<const TextTable::Entry> Chinese();
std::span<const TextTable::Entry> Japanese();

}  // namespace eggspin::TextTables
