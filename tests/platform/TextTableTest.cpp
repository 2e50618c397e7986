/*
 * Checks that TextTable turns text as the game shows it into the text to draw, carrying numbers
 * and free text over and passing unmatched text through unchanged.
 */
#include <gtest/gtest.h>

#include "platform/TextTable.h"

namespace eggspin {
namespace {

// In a key, # stands for a number and * for free text; the translation takes them back in order,
// so 5 and 12 land in "Carte 5 sur 12".
constexpr TextTable::Entry kFrench[] = {
    {"LINE PRIZE #", "PRIME #"},
    {"A # x # card", "Carte # sur #"},
    {"/ # balls", "/ # boules"},
    {"BACK", "RETOUR"},
    {"Your progress can't be saved: *", "Sauvegarde impossible (*)"},
};

TEST(TextTable, TranslatesWithTheNumbersPutBackInOrder) {
    const TextTable table("fr", "Français", kFrench);
    const struct {
        const char* shown;
        const char* drawn;
    } cases[] = {
        {"BACK", "RETOUR"},
        {"LINE PRIZE 30", "PRIME 30"},
        {"A 5 x 12 card", "Carte 5 sur 12"},
        {"/ 25 balls", "/ 25 boules"},
        {"Your progress can't be saved: disk full", "Sauvegarde impossible (disk full)"},
        // Not in the table: drawn as the game wrote it.
        {"12345", "12345"},
        {"00:12:59", "00:12:59"},
        {"https://example.org/help", "https://example.org/help"},
        {"LINE PRIZE", "LINE PRIZE"},
        {"", ""},
    };
    std::string scratch;
    for (const auto& c : cases) EXPECT_EQ(table.Translate(c.shown, scratch), c.drawn) << c.shown;
    EXPECT_TRUE(table.Knows("LINE PRIZE 7"));
    EXPECT_TRUE(table.Knows("Your progress can't be saved: anything"));
    EXPECT_FALSE(table.Knows("LINE PRIZE"));
    // A whole run of digits becomes one #, so 20 gives a single mark.
    EXPECT_EQ(TextTable::KeyOf("v1.20.3 x 40"), "v#.#.# x #");
}

}  // namespace
}  // namespace eggspin
