#include "table/PocketDraw.h"

#include "platform/Random.h"
#include "table/BallAction.h"

namespace eggspin {

int32_t PocketDraw::Draw(IRandom& random, const std::array<bool, 26>& occupied) {
    int32_t total = 0;
    for (int32_t n = 1; n <= 25; ++n) total += occupied[n] ? kOccupiedWeight : kEmptyWeight;
    int32_t pick = random.Range(0, total - 1);
    for (int32_t n = 1; n <= 25; ++n) {
        const int32_t weight = occupied[n] ? kOccupiedWeight : kEmptyWeight;
        if (pick < weight) return n;
        pick -= weight;
    }
    return 25;
}

std::array<bool, 26> PocketDraw::OccupiedNow() {
    std::array<bool, 26> occupied{};
    for (const BallAction* ball : BallAction::All())
        if (ball->Landed() && ball->landedNumber >= 1 && ball->landedNumber <= 25) occupied[ball->landedNumber] = true;
    return occupied;
}

}  // namespace eggspin
