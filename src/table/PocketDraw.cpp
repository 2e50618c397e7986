/*
 * Draws the pocket for a ball by weight and works out which pockets are taken. OccupiedNow reads
 * the balls in the scene into an array that Draw uses as its weights, and Mask and FromMask turn
 * that array into bits and back. Index 0 is unused throughout, so pocket numbers serve directly as
 * indices.
 */
#include "table/PocketDraw.h"

#include <vector>

#include "core/SceneTags.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "table/BallAction.h"

namespace eggspin {

int32_t PocketDraw::Draw(IRandom& random, const std::array<bool, 26>& occupied) {
    int32_t total = 0;
    for (int32_t n = 1; n <= 25; ++n) total += occupied[n] ? kOccupiedWeight : kEmptyWeight;
    // With only pocket 1 taken the total is 3 + 24 * 10 = 243, so pick is 0 to 242: 0 to 2 give
    // pocket 1, 3 to 12 pocket 2, and so on.
    int32_t pick = random.Range(0, total - 1);
    for (int32_t n = 1; n <= 25; ++n) {
        const int32_t weight = occupied[n] ? kOccupiedWeight : kEmptyWeight;
        if (pick < weight) return n;
        pick -= weight;
    }
    return 25;
}

uint32_t PocketDraw::Mask(const std::array<bool, 26>& occupied) {
    uint32_t mask = 0;
    for (int32_t n = 1; n <= 25; ++n)
        if (occupied[size_t(n)]) mask |= 1u << (n - 1);
    return mask;
}

std::array<bool, 26> PocketDraw::FromMask(uint32_t mask) {
    std::array<bool, 26> occupied{};
    // The shift mirrors Mask: pocket 1 is bit 0 and pocket 25 bit 24. Higher bits are ignored.
    for (int32_t n = 1; n <= 25; ++n) occupied[size_t(n)] = (mask >> (n - 1)) & 1u;
    return occupied;
}

std::array<bool, 26> PocketDraw::OccupiedNow(World& world) {
    std::array<bool, 26> occupied{};
    std::vector<SceneObject*> balls;
    world.FindAllWithTag(SceneTags::Ball, balls);
    for (SceneObject* o : balls) {
        const BallAction* ball = o->GetComponent<BallAction>();
        if (!ball || !ball->InPlay()) continue;
        // A ball still rolling holds the pocket it was sent to: two balls sent to one pocket
        // would meet at its edge and knock each other aside.
        const int32_t held = ball->Landed() ? ball->landedNumber : ball->pocket;
        if (held >= 1 && held <= 25) occupied[size_t(held)] = true;
    }
    return occupied;
}

}  // namespace eggspin
