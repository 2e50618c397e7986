/*
 * Maps strategy names to kinds and works out the four stakes of a round. Stakes depends only on
 * its arguments and the kind, so any variety between rounds comes from the round number or the
 * caller's random source.
 */
#include "app/BotStrategy.h"

#include <algorithm>
#include <utility>

namespace eggspin {
namespace {

// Names lists the entries in this order, so the default stays first.
constexpr std::pair<BotStrategy::Kind, const char*> kNames[] = {
    {BotStrategy::Kind::Mixed, "mixed"},
    {BotStrategy::Kind::MinOneGame, "min-one-game"},
    {BotStrategy::Kind::EvenSplit, "even-split"},
    {BotStrategy::Kind::Max, "max"},
};

}  // namespace

bool BotStrategy::Known(const std::string& name) {
    return std::ranges::any_of(kNames, [&](const auto& n) { return name == n.second; });
}

std::string BotStrategy::Names() {
    std::string names;
    for (const auto& [kind, name] : kNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

BotStrategy BotStrategy::Named(const std::string& name) {
    for (const auto& [kind, n] : kNames)
        if (name == n) return BotStrategy(kind);
    return BotStrategy(Kind::Mixed);
}

std::string BotStrategy::Name() const {
    for (const auto& [kind, name] : kNames)
        if (kind == kind_) return name;
    return "mixed";
}

std::array<int32_t, 4> BotStrategy::Stakes(int32_t coins, int round, int maxSteps, IRandom& random) const {
    std::array<int32_t, 4> stakes{};
    // Rounds down to whole tens, and a negative balance to 0: 137 coins leave 130 to stake.
    int32_t left = (std::max(coins, 0) / 10) * 10;
    // Caps each stake at what is left. As `left` stays a multiple of 10, a capped stake is one
    // too.
    auto stake = [&](size_t game, int32_t wanted) {
        stakes[game] = std::min(wanted, left);
        left -= stakes[game];
    };
    switch (kind_) {
        case Kind::Mixed:
            for (size_t g = 0; g < 4; ++g) stake(g, random.Range(0, maxSteps) * 10);
            // Never a round without a stake while the coins last.
            if (stakes == std::array<int32_t, 4>{}) stake(1, 10);
            break;
        case Kind::MinOneGame:
            stake(static_cast<size_t>(round % 4), 10);
            break;
        case Kind::EvenSplit: {
            // Half the top stake on each game, or what the coins share out evenly.
            const int32_t each = std::min((maxSteps / 2) * 10, (left / 40) * 10);
            // With 95 coins and room in maxSteps, each game gets 20. With 30 the even share is 0,
            // raised to 10, and the last game gets nothing.
            for (size_t g = 0; g < 4; ++g) stake(g, std::max(each, 10));
            break;
        }
        case Kind::Max:
            for (size_t g = 0; g < 4; ++g) stake(g, maxSteps * 10);
            break;
    }
    return stakes;
}

}  // namespace eggspin
