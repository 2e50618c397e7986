#pragma once
// What a bot run measured: written as a human summary and as JSON.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eggspin {

struct BotReport {
    uint64_t seed = 0;
    int rounds = 0;
    std::map<std::string, int64_t> profile;       // preference key -> final value
    std::map<std::string, int64_t> entered;       // chance game -> times entered
    std::map<std::string, int64_t> staked;        // side game -> coins staked
    std::map<std::string, int64_t> returned;      // side game or chance game -> coins paid out
    std::map<std::string, int64_t> eggsWon;       // egg sprite name -> count
    std::vector<std::pair<int, int64_t>> coinsOverTime;     // (round, coins) samples
    std::vector<std::pair<int, int64_t>> diamondsOverTime;  // (round, diamonds) samples
    int64_t totalStaked = 0;
    std::vector<std::string> violations;          // broken invariants, if any

    // Return to player of a side game (its payout over its stakes) or of a chance
    // game (its payout over all stakes).
    double Rtp(const std::string& game) const;
    std::string Json() const;
    std::string Summary() const;
};

}  // namespace eggspin
