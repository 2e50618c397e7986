#pragma once
// How the bot stakes a round: a fixed strategy, so the returns of different
// ways of playing can be compared side by side.
#include <array>
#include <cstdint>
#include <string>

#include "platform/Random.h"

namespace eggspin {

class BotStrategy {
public:
    enum class Kind {
        Mixed,       // random stakes on each game (the default bot)
        MinOneGame,  // the smallest stake on one game, a different one each round
        EvenSplit,   // the same middling stake on all four games
        Max,         // the highest stake on all four games
    };

    static bool Known(const std::string& name);
    // The names, comma separated, the default first.
    static std::string Names();
    // An unknown or empty name is the default.
    static BotStrategy Named(const std::string& name);

    Kind kind() const { return kind_; }
    std::string Name() const;
    // Stakes on BingoLand, Sugoroku, RockCrush and ColorBlast, multiples of 10 that
    // the coins can pay (all zero when they cannot pay 10); `maxSteps` tens at most a game.
    std::array<int32_t, 4> Stakes(int32_t coins, int round, int maxSteps, IRandom& random) const;

private:
    explicit BotStrategy(Kind kind) : kind_(kind) {}
    Kind kind_;
};

}  // namespace eggspin
