#pragma once
// The round as the chance games see it: the player's wallet and header, the disk
// and its balls, the sounds, and the doors in and out of the normal table. The
// round controller implements it; the scene builders hand it to each chance game
// and its door.
#include <cstdint>
#include <initializer_list>

#include "platform/Sequence.h"

namespace eggspin {

class MainGameManager;
class Wallet;

class ChanceHost {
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

    // ---- the player: the profile to read, and the wallet through which every change saves ----
    virtual MainGameManager& profile() const = 0;
    virtual Wallet& wallet() = 0;
    // An egg of that kind into the player's first free egg slot.
    virtual void addEgg(int32_t kind) = 0;

    // ---- header and tray ----
    virtual void refreshEggTray() = 0;
    virtual void refreshCoins() = 0;
    virtual void refreshDiamonds() = 0;
    // Level, coins, diamonds and the egg tray, all at once.
    virtual void refreshHeaderAndTray() = 0;

    // ---- the disk and its balls ----
    // Balls landed in the running chance game, this one included.
    virtual int32_t landedBalls() const = 0;
    // Balls launched onto the disk so far.
    virtual int32_t launchedBalls() const = 0;
    // Paints a number's panel on the disk (Global::NUMBER_3DPANEL_...).
    virtual void colorPanel(int32_t number, int32_t colorIndex) = 0;
    // The lights round the disk: roulette effect `index` (0 is the jackpot's full ring).
    virtual void showRouletteEffect(int32_t index) = 0;
    // The disk's panels for a level-up stage.
    virtual void showLevelUpPanels(int32_t stage) = 0;
    // The chance game's opening is over: its first wave of balls.
    virtual void launchChanceBalls(int32_t gameID) = 0;
    // One ball after `delay` seconds, with its launch index (0 for the level-up game's stages).
    virtual void launchBall(float delay, int32_t index = 0) = 0;
    void launchWave(std::initializer_list<BallLaunch> balls) {
        for (const BallLaunch& ball : balls) launchBall(ball.delay, ball.index);
    }
    // The balls on the disk go, and with them the launches still to come.
    virtual void removeBalls() = 0;
    virtual void stopLaunches() = 0;

    // ---- sounds and captions ----
    virtual void playChanceSound(ChanceSound sound) = 0;
    virtual void playChanceMusic(ChanceMusic music) = 0;
    // "FINISH" lands, holds and goes.
    virtual Sequence playFinishCaption() = 0;

    // ---- the doors of the chance games ----
    // Counts the entry, puts the header, tray and ball history right, puts the normal
    // table's controls and bet windows away, paints the panels plain and shows the game.
    virtual void openChanceTable(int32_t gameID, ChanceEntry entry) = 0;
    // The same for the level-up game (entered straight from a round) and the diamond game.
    virtual void openLevelUpTable() = 0;
    virtual void openDiamondTable() = 0;
    // The chance game has settled its result: hand back to the table (or go on).
    virtual void chanceGameOver(int32_t gameID) = 0;
    // The egg chance and the bingo chance lead to the jackpot, which pays on what it was entered from.
    virtual void startJackPot(bool fromBingoChance) = 0;
    // Opens the offer of that kind (Global::AD_...).
    virtual void offer(int32_t adKind) = 0;
    // The player paid for extra balls with the last video; asking clears it.
    virtual bool takePaidExtraBalls() = 0;
    // A full egg tray leads on to the egg chance (the profile saved first); false otherwise.
    virtual bool goOnToEggChance() = 0;
    // The normal table again, as after a round.
    virtual void backToNormalTable() = 0;

protected:
    ~ChanceHost() = default;
};

}  // namespace eggspin
