#pragma once
// The round as the games see it: everything a side game, chance game, egg award
// or effect asks of the table it plays on. The round controller implements it;
// the scene builders hand it to each game they build, so no game reaches up to
// the controller itself.
#include <cstdint>

namespace eggspin {

class RoundHost {
public:
    // The chance-game sounds played on the table's effect source.
    enum class ChanceSound { EggChanceStart, EggChanceJackpot, JackpotStart, JackpotRemain, BingoChanceStart };

    // ---- stakes and balls ----
    // The stake of a side game (0 for any other game identifier).
    virtual int32_t stakeOf(int32_t gameID) const = 0;
    // A normal round runs: from the start press to the payout.
    virtual bool isRoundRunning() const = 0;
    // Balls landed in the running round or chance game, this one included.
    virtual int32_t landedBalls() const = 0;
    // Balls launched onto the disk so far.
    virtual int32_t launchedBalls() const = 0;

    // ---- winnings ----
    virtual int32_t winningsOf(int32_t gameID) const = 0;
    // Adds to a side game's winnings and shows the round's result with them.
    virtual void addWinnings(int32_t gameID, int32_t coins) = 0;
    // Adds to a side game's winnings; the result shows them at the next showWinnings.
    virtual void addWinningsShownLater(int32_t gameID, int32_t coins) = 0;
    // Replaces a side game's winnings and shows the round's result with them.
    virtual void setWinnings(int32_t gameID, int32_t coins) = 0;
    virtual void showWinnings() = 0;

    // ---- header and tray ----
    // An egg of that kind into the player's first free egg slot.
    virtual void addEgg(int32_t kind) = 0;
    virtual void refreshEggTray() = 0;
    virtual void refreshCoins() = 0;
    virtual void refreshDiamonds() = 0;
    // Level, coins, diamonds and the egg tray, all at once.
    virtual void refreshHeaderAndTray() = 0;

    // ---- the disk ----
    // Paints a number's panel on the disk (Global::NUMBER_3DPANEL_...).
    virtual void colorPanel(int32_t number, int32_t colorIndex) = 0;
    // +1 or -1: the way the disk turns this game.
    virtual int32_t diskDirection() const = 0;
    // The lights round the disk: roulette effect `index` (0 is the jackpot's full ring).
    virtual void showRouletteEffect(int32_t index) = 0;
    // The disk's panels for a level-up stage.
    virtual void showLevelUpPanels(int32_t stage) = 0;

    // ---- the speed button ----
    // A side game waiting for the player holds fast mode back, and lets it go again.
    virtual void pauseFastMode(bool pause) = 0;

    // ---- chance games ----
    // The chance game's opening is over: its first wave of balls.
    virtual void launchChanceBalls(int32_t gameID) = 0;
    // One ball after `delay` seconds (the level-up game's stages).
    virtual void launchBall(float delay) = 0;
    // The chance game has settled its result: hand back to the table (or go on).
    virtual void chanceGameOver(int32_t gameID) = 0;
    virtual void playChanceSound(ChanceSound sound) = 0;

protected:
    ~RoundHost() = default;
};

}  // namespace eggspin
