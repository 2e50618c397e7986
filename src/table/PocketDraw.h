#pragma once
// Which pocket a launched ball goes to, decided by the game's random source at
// launch: every pocket alike, except that one holding a ball (parked there, or
// sent there and still rolling) is mostly passed over. Nothing the player can
// see (the disk's angle and direction, the launch point, the numbers already
// landed) enters the draw.
#include <array>
#include <cstdint>

namespace eggspin {

class IRandom;
class World;

class PocketDraw {
public:
    // How much less likely a pocket with a parked ball is: on the table a parked ball
    // turns most later balls away, so a round shows about 7.6 different numbers in 8.
    static constexpr int32_t kEmptyWeight = 10;
    static constexpr int32_t kOccupiedWeight = 3;

    // occupied[n] is true when pocket n (1..25) holds a parked ball.
    static int32_t Draw(IRandom& random, const std::array<bool, 26>& occupied);
    // The pockets that the balls on the table hold now: parked in, or sent to.
    static std::array<bool, 26> OccupiedNow(World& world);
    // The same as bits, pocket n as bit n - 1, and back.
    static uint32_t Mask(const std::array<bool, 26>& occupied);
    static std::array<bool, 26> FromMask(uint32_t mask);
};

}  // namespace eggspin
