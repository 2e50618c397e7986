#pragma once
// The egg draw that every side-game table uses to pick the eggs on its board.
#include <cstdint>

namespace eggspin {

// Draws an egg kind from the egg-kind row of the stake; a kind at 0 % is never drawn.
int32_t decideEggfromBet(int32_t bet);

}  // namespace eggspin
