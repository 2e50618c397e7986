#pragma once
// The 28 keys that one profile save writes, for tests and helpers that save whole profiles.
#include <string>
#include <vector>

#include "core/ProfileKeys.h"

namespace eggspin {

inline std::vector<std::string> ProfileKeyList() {
    std::vector<std::string> keys = {std::string(ProfileKeys::PlayerLevel), std::string(ProfileKeys::PlayerCoin),
                                     std::string(ProfileKeys::PlayerDiamond), std::string(ProfileKeys::BingoTime),
                                     std::string(ProfileKeys::SystemTime), std::string(ProfileKeys::FurthestTime)};
    for (int slot = 0; slot < 20; ++slot) keys.push_back(ProfileKeys::PlayerGetEggs(slot));
    keys.emplace_back(ProfileKeys::TotalBet);
    keys.emplace_back(ProfileKeys::Sound);
    return keys;
}

}  // namespace eggspin
