#pragma once
// The egg-kind table: one row per stake class, one column per egg kind, each
// cell a percentage. Higher stakes move the weight towards rarer eggs.
#include <array>
#include <cstdint>

#include "core/Global.h"

namespace eggspin {

inline constexpr int32_t EGG_PERCENT_ROW_COUNT = 310;

using EggPercentRowCells = std::array<int32_t, Global::EGG_KIND_COUNT>;
using EggPercentRows = std::array<EggPercentRowCells, EGG_PERCENT_ROW_COUNT>;

// The whole table; every row sums to 100.
const EggPercentRows& EggPercentTable();

// The row that serves a stake: 0 below 10, else stake / 10 - 1, capped at the last row.
int32_t EggPercentRow(int32_t stake);

}  // namespace eggspin
