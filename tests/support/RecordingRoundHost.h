/*
 * Stands in for the round behind both host interfaces, so a side game or a chance game can run
 * without the real controller. A test sets the stakes, ball counts and running flag directly, and
 * the game reads them back through the getters. Requests from the game are written to `calls` as
 * text, and some also change the winnings, eggs, launches or panel colours kept here. The getters
 * and the two yes-or-no questions about extra balls and the egg chance leave no entry.
 */
#pragma once
// A round for a game tested on its own: it holds the stakes, winnings and ball
// counts a test sets, and records what the game asks of the round, in order.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/SideGameHost.h"
#include "table/FastButton.h"

namespace eggspin::test {

class RecordingRoundHost final : public SideGameHost, public ChanceHost {
public:
    // Indexed by game ID and zero until set. Winnings also change through the game's own calls,
    // and nothing here clears them between rounds.
    std::array<int32_t, Global::GAME_COUNT> stakes{};
    std::array<int32_t, Global::GAME_COUNT> winnings{};
    bool roundRunning = false;
    // Both counters belong to the test: launchBall records a launch but does not raise `launched`.
    int32_t landed = 0;
    int32_t launched = 0;
    // The speed button the pauses go to, if the test has one.
    FastButton* speedButton = nullptr;

    // Every call, by name and its arguments ("addEgg 3").
    std::vector<std::string> calls;
    // The balls the game launched, in order.
    std::vector<BallLaunch> launches;
    // The egg kinds handed to the round, in order.
    std::vector<int32_t> eggs;
    // The panel colours asked for, by number 1..25 (-1: none asked).
    std::array<int32_t, 26> panelColors = filled(-1);

    // The n-th egg handed to the round, or EGG_NONE.
    int32_t eggAt(size_t n) const { return n < eggs.size() ? eggs[n] : Global::EGG_NONE; }
    // Compares whole entries, so "addEgg" does not match "addEgg 3"; the arguments have to be part
    // of the text.
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    // An ID outside the array reads as 0 instead of indexing past its end.
    int32_t stakeOf(int32_t gameID) const override { return known(gameID) ? stakes[size_t(gameID)] : 0; }
    bool isRoundRunning() const override { return roundRunning; }
    int32_t landedBalls() const override { return landed; }
    int32_t launchedBalls() const override { return launched; }
    int32_t winningsOf(int32_t gameID) const override { return known(gameID) ? winnings[size_t(gameID)] : 0; }
    // The games tested alone pay nothing; one that does pays into the world's profile.
    MainGameManager& profile() const override { return *MainGameManager::Instance(); }
    // Coins moved through the wallet change the world's profile, not `winnings`.
    Wallet& wallet() override { return profile().wallet(); }
    // The call is recorded even for an unknown ID, but only a known one changes the sum. Adding 50
    // coins to game 2 gives "addWinnings 2 50".
    void addWinnings(int32_t gameID, int32_t coins) override {
        record("addWinnings", gameID, coins);
        if (known(gameID)) winnings[size_t(gameID)] += coins;
    }
    // The coins count at once here, just as in addWinnings; only the recorded name tells the two
    // apart.
    void addWinningsShownLater(int32_t gameID, int32_t coins) override {
        record("addWinningsShownLater", gameID, coins);
        if (known(gameID)) winnings[size_t(gameID)] += coins;
    }
    // Replaces the sum, where the two calls above add to it.
    void setWinnings(int32_t gameID, int32_t coins) override {
        record("setWinnings", gameID, coins);
        if (known(gameID)) winnings[size_t(gameID)] = coins;
    }
    void showWinnings() override { record("showWinnings"); }
    void addEgg(int32_t kind) override {
        record("addEgg", kind);
        eggs.push_back(kind);
    }
    void refreshEggTray() override { record("refreshEggTray"); }
    void refreshCoins() override { record("refreshCoins"); }
    void refreshDiamonds() override { record("refreshDiamonds"); }
    void refreshHeaderAndTray() override { record("refreshHeaderAndTray"); }
    void colorPanel(int32_t number, int32_t colorIndex) override {
        record("colorPanel", number, colorIndex);
        // Slot 0 is unused so that a panel's number is its index. A number outside 1 to 25 still
        // shows up in `calls`.
        if (number >= 1 && number <= 25) panelColors[size_t(number)] = colorIndex;
    }
    void showRouletteEffect(int32_t index) override { record("showRouletteEffect", index); }
    void showLevelUpPanels(int32_t stage) override { record("showLevelUpPanels", stage); }
    void bringToFront(int32_t gameID) override { record("bringToFront", gameID); }
    // Recorded with a 0, so a test has to look for "thinkTimeCutShort 0".
    void thinkTimeCutShort() override { record("thinkTimeCutShort", 0); }
    // Also passed on to the real button, if one is set, so a test can watch the speed itself
    // change. The button is not owned here.
    void pauseFastMode(bool pause) override {
        record("pauseFastMode", pause ? 1 : 0);
        if (speedButton) speedButton->SetIsPause(pause);
    }
    void launchChanceBalls(int32_t gameID) override { record("launchChanceBalls", gameID); }
    // The text entry holds only the index; the delay is found in `launches`.
    void launchBall(float delay, int32_t index) override {
        record("launchBall", index);
        launches.push_back({delay, index});
    }
    void chanceGameOver(int32_t gameID) override { record("chanceGameOver", gameID); }
    void playChanceSound(ChanceSound sound) override { record("playChanceSound", static_cast<int32_t>(sound)); }
    void playChanceMusic(ChanceMusic music) override { record("playChanceMusic", static_cast<int32_t>(music)); }
    // The entry is not recorded, so a test can see which table was opened but not how.
    void openChanceTable(int32_t gameID, ChanceEntry /*entry*/) override { record("openChanceTable", gameID); }
    void openLevelUpTable() override { record("openLevelUpTable"); }
    void openDiamondTable() override { record("openDiamondTable"); }
    void startJackPot(bool fromBingoChance) override { record("startJackPot", fromBingoChance ? 1 : 0); }
    void removeBalls() override { record("removeBalls"); }
    void stopLaunches() override { record("stopLaunches"); }
    // A coroutine that waits for nothing: once it runs it makes its entry and ends, so a game
    // waiting on the caption can go straight on.
    Sequence playFinishCaption() override {
        record("playFinishCaption");
        co_return;
    }
    void offer(int32_t adKind) override { record("offer", adKind); }
    // Hands the flag over once: after a true answer it is false until the test sets it again.
    bool takePaidExtraBalls() override { return std::exchange(paidExtraBalls, false); }
    bool goOnToEggChance() override { return false; }
    void backToNormalTable() override { record("backToNormalTable"); }

    bool paidExtraBalls = false;

private:
    static bool known(int32_t gameID) { return gameID >= 0 && gameID < Global::GAME_COUNT; }
    // Fills the colours with -1, since a plain {} would give 0, which could be taken for a colour
    // index.
    static std::array<int32_t, 26> filled(int32_t v) {
        std::array<int32_t, 26> a{};
        a.fill(v);
        return a;
    }
    void record(const char* name) { calls.emplace_back(name); }
    void record(const char* name, int32_t a) { calls.push_back(std::string(name) + " " + std::to_string(a)); }
    void record(const char* name, int32_t a, int32_t b) {
        calls.push_back(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

}  // namespace eggspin::test
