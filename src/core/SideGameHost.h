#pragma once
// The round as the four side games see it: their stakes, their winnings, the eggs
// they hand out and the few things of the table they move. The round controller
// implements it; the scene builders hand it to each side game they build.
#include <cstdint>

namespace eggspin {

class SideGameHost {
public:
    // ---- stakes and balls ----
    // The stake of a side game (0 for any other game identifier).
    virtual int32_t stakeOf(int32_t gameID) const = 0;
    // A normal round runs: from the start press to the payout.
    virtual bool isRoundRunning() const = 0;
    // Balls landed in the running round, this one included.
    virtual int32_t landedBalls() const = 0;

    // ---- winnings ----
    virtual int32_t winningsOf(int32_t gameID) const = 0;
    // Adds to a side game's winnings and shows the round's result with them.
    virtual void addWinnings(int32_t gameID, int32_t coins) = 0;
    // Adds to a side game's winnings; the result shows them at the next showWinnings.
    virtual void addWinningsShownLater(int32_t gameID, int32_t coins) = 0;
    // Replaces a side game's winnings and shows the round's result with them.
    virtual void setWinnings(int32_t gameID, int32_t coins) = 0;
    virtual void showWinnings() = 0;

    // ---- eggs ----
    // An egg of that kind into the player's first free egg slot.
    virtual void addEgg(int32_t kind) = 0;
    virtual void refreshEggTray() = 0;

    // ---- the side-game list and the speed button ----
    // Centres a side game in the list: one that needs the player now is in front of them.
    virtual void bringToFront(int32_t gameID) = 0;
    // A side game waiting for the player holds fast mode back, and lets it go again.
    virtual void pauseFastMode(bool pause) = 0;
    // BingoLand's think time ended early (the player said DONE): the held-back wave comes sooner.
    virtual void thinkTimeCutShort() = 0;

protected:
    ~SideGameHost() = default;
};

}  // namespace eggspin
