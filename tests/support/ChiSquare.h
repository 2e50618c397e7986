#pragma once
// The game's chi-square tests, under the names the tests use.
#include "app/ChiSquare.h"

namespace eggspin::test {
using eggspin::ChiSquare;
using eggspin::ChiSquareP;
using eggspin::Independence;
using eggspin::UniformOver25;
using eggspin::UniformWithinGroups;
}  // namespace eggspin::test
