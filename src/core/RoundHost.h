#pragma once
// The round as the games see it: everything a side game, chance game, egg award
// or effect asks of the table it plays on. The round controller implements it;
// the scene builders hand it to each game they build, so no game reaches up to
// the controller itself.
#include <cstdint>
#include <initializer_list>

#include "platform/Sequence.h"

namespace eggspin {

class Wallet;

class RoundHost {
public:
    // The chance-game sounds played on the table's effect source.
    enum class ChanceSound { EggChanceStart, EggChanceJackpot, JackpotStart, JackpotRemain, BingoChanceStart };
    // The chance games' background tunes.
    enum class ChanceMusic { EggChance, Jackpot, JackpotWon, LevelUp, BingoChanceOpening, BingoChance };
    // How a chance game takes the table over from the normal game.
    struct ChanceEntry {
        bool hideFreeCoinButton = true;
        int32_t rouletteEffect = -1;  // the lights round the disk; -1: the normal table's draw
    };
    struct BallLaunch {
        float delay;
        int32_t index;
    };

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

    // ---- the player's coins, diamonds, eggs and bingo time: every change saves ----
    virtual Wallet& wallet() = 0;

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

    // ---- the side-game list ----
    // Centres a side game in the list: one that needs the player now is in front of them.
    virtual void bringToFront(int32_t gameID) = 0;

    // BingoLand's think time ended early (the player said DONE): the held-back wave comes sooner.
    virtual void thinkTimeCutShort() = 0;

    // ---- the speed button ----
    // A side game waiting for the player holds fast mode back, and lets it go again.
    virtual void pauseFastMode(bool pause) = 0;

    // ---- chance games ----
    // The chance game's opening is over: its first wave of balls.
    virtual void launchChanceBalls(int32_t gameID) = 0;
    // One ball after `delay` seconds, with its launch index (0 for the level-up game's stages).
    virtual void launchBall(float delay, int32_t index = 0) = 0;
    void launchWave(std::initializer_list<BallLaunch> balls) {
        for (const BallLaunch& ball : balls) launchBall(ball.delay, ball.index);
    }
    // The chance game has settled its result: hand back to the table (or go on).
    virtual void chanceGameOver(int32_t gameID) = 0;
    virtual void playChanceSound(ChanceSound sound) = 0;
    virtual void playChanceMusic(ChanceMusic music) = 0;

    // ---- the doors of the chance games ----
    // Counts the entry, puts the header, tray and ball history right, puts the normal
    // table's controls and bet windows away, paints the panels plain and shows the game.
    virtual void openChanceTable(int32_t gameID, ChanceEntry entry) = 0;
    // The same for the level-up game (entered straight from a round) and the diamond game.
    virtual void openLevelUpTable() = 0;
    virtual void openDiamondTable() = 0;
    // Enters a chance game from another one (the egg chance and bingo chance lead to the jackpot).
    virtual void startChanceGame(int32_t gameID) = 0;
    // The balls on the disk go, and with them the launches still to come.
    virtual void removeBalls() = 0;
    virtual void stopLaunches() = 0;
    // "FINISH" lands, holds and goes.
    virtual Sequence playFinishCaption() = 0;
    // Opens the offer of that kind (Global::AD_...).
    virtual void offer(int32_t adKind) = 0;
    // The player paid for extra balls with the last video; asking clears it.
    virtual bool takePaidExtraBalls() = 0;
    // A full egg tray leads on to the egg chance (the profile saved first); false otherwise.
    virtual bool goOnToEggChance() = 0;
    // The normal table again, as after a round.
    virtual void backToNormalTable() = 0;

protected:
    ~RoundHost() = default;
};

}  // namespace eggspin
