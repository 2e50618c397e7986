#pragma once
// The way in and out of one chance game, as the round uses it: the round shows
// the game's table through it and hands it every landed ball. Each chance game's
// door lives beside its table in chance/<game>/.
#include <cstdint>

namespace eggspin {

class ChanceDoor {
public:
    // The game's table is shown: it deals its board.
    virtual void enterTable() = 0;
    // A ball landed on `number`; the round's ball count already includes it.
    virtual void onLanding(int32_t number) = 0;
    // The game's opening is over: its first wave of balls (none for a game without balls).
    virtual void launchFirstWave() {}
    // The game has settled its result: the hand-back to the table, or on to the next game.
    virtual void onGameOver() = 0;

protected:
    ~ChanceDoor() = default;
};

}  // namespace eggspin
