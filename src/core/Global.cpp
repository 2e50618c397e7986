/*
 * Finds an egg kind by scanning the sprite names in order, and a stake threshold by clamping the
 * level.
 */
#include "core/Global.h"

#include <algorithm>

namespace eggspin {

int32_t Global::getEggfromName(std::string_view eggName) {
    for (int32_t k = 0; k < EGG_KIND_COUNT; ++k)
        if (EGG_SPRITE_NAME[k] == eggName) return k;
    return EGG_WHITE;
}

int32_t Global::levelUpBet(int32_t level) { return LEVEL_UP_BETS[std::clamp(level, 0, 6)]; }

}  // namespace eggspin
