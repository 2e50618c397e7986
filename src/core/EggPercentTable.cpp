/*
 * Builds the egg-kind percentages at compile time and maps a stake to its row. The builder starts
 * from zeros, writes the irregular low rows band by band, then lays down a repeating pattern for
 * the level eggs. A compile-time check of the row sums guards the result, so an edit that
 * unbalances a row stops the build.
 */
#include "core/EggPercentTable.h"

#include <algorithm>

namespace eggspin {
namespace {

// Rows r0 .. r0 + 8 hand the weight from kind `from` to kind `from` + 1 in steps of ten.
constexpr void blendRows(EggPercentRows& table, int32_t r0, int32_t from) {
    // With r0 = 60, row 60 gets 90 and 10, and row 68 gets 10 and 90.
    for (int32_t j = 0; j <= 8; ++j) {
        table[size_t(r0 + j)][size_t(from)] = 90 - 10 * j;
        table[size_t(r0 + j)][size_t(from + 1)] = 10 + 10 * j;
    }
}

constexpr void fillKind(EggPercentRows& table, int32_t firstRow, int32_t lastRow, int32_t kind) {
    // The cap matters for the last level egg: its pure band would be rows 309 to 329, but the
    // table ends at row 309.
    for (int32_t r = firstRow; r <= std::min(lastRow, EGG_PERCENT_ROW_COUNT - 1); ++r)
        table[size_t(r)][size_t(kind)] = 100;
}

constexpr EggPercentRows buildEggPercent() {
    EggPercentRows table{};
    // The low rows climb from white to the first level egg, with three-way rows between the pairs.
    for (int32_t r = 0; r <= 7; ++r) {
        table[size_t(r)][Global::EGG_WHITE] = 90 - 10 * r;
        table[size_t(r)][Global::EGG_BROWN] = 10 + 10 * r;
    }
    // These cells are white, brown and silver; the kinds left out of the braces become 0.
    for (int32_t r = 8; r <= 10; ++r) table[size_t(r)] = {10, 80, 10};
    for (int32_t r = 11; r <= 17; ++r) {
        table[size_t(r)][Global::EGG_BROWN] = 80 - 10 * (r - 11);
        table[size_t(r)][Global::EGG_SILVER] = 20 + 10 * (r - 11);
    }
    for (int32_t r = 18; r <= 20; ++r) table[size_t(r)] = {0, 10, 80, 10};
    for (int32_t r = 21; r <= 27; ++r) {
        table[size_t(r)][Global::EGG_SILVER] = 80 - 10 * (r - 21);
        table[size_t(r)][Global::EGG_GOLDEN] = 20 + 10 * (r - 21);
    }
    for (int32_t r = 28; r <= 30; ++r) table[size_t(r)] = {0, 0, 10, 80, 10};
    // One row longer than the earlier pair bands: it ends at 10 and 90 in row 38, and row 39 is
    // already pure.
    for (int32_t r = 31; r <= 38; ++r) {
        table[size_t(r)][Global::EGG_GOLDEN] = 80 - 10 * (r - 31);
        table[size_t(r)][Global::EGG_Lv1] = 20 + 10 * (r - 31);
    }
    fillKind(table, 39, 59, Global::EGG_Lv1);
    // From row 60 every level egg takes 30 rows: 9 of blending, 21 pure.
    for (int32_t kind = Global::EGG_Lv1; kind <= Global::EGG_Lv9; ++kind) {
        // EGG_Lv1 starts at row 60 and EGG_Lv9 at row 300, where blending fills rows 300 to 308
        // and leaves one pure EGG_Lv10 row.
        const int32_t t0 = 60 + 30 * (kind - Global::EGG_Lv1);
        blendRows(table, t0, kind);
        fillKind(table, t0 + 9, t0 + 29, kind + 1);
    }
    return table;
}

constexpr bool everyRowSumsTo100(const EggPercentRows& table) {
    for (const auto& row : table) {
        int32_t sum = 0;
        for (int32_t cell : row) sum += cell;
        if (sum != 100) return false;
    }
    return true;
}

constexpr EggPercentRows kEggPercent = buildEggPercent();
static_assert(everyRowSumsTo100(kEggPercent), "every egg-kind row must sum to 100");

}  // namespace

const EggPercentRows& EggPercentTable() { return kEggPercent; }

int32_t EggPercentRow(int32_t stake) {
    // Without this test a stake of 5 would give 5 / 10 - 1 = -1. Stakes 10 to 19 also use row 0,
    // 20 uses row 1, and 3100 or more uses row 309.
    if (stake < 10) return 0;
    return std::min(stake / 10 - 1, EGG_PERCENT_ROW_COUNT - 1);
}

}  // namespace eggspin
