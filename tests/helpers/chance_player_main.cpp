// Plays the real game on a profile directory until it is killed: a bot on a fixed seed
// and a fake clock, so every run is the same, through the bingo chance, a round, the
// level-up game, the egg chance with three hits, the jackpot and a diamond game.
// Prints "f K" before stepping frame K, and "v K <view>" after it whenever what the
// player owns changed: game, coins, diamonds, level, total stake, whether the bingo
// chance is open, and the twenty egg slots with the tray's eggs left out while the egg
// chance (or its jackpot) plays with them. "end K" once the bot is done.
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "core/MainGameManager.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "table/ScriptedLandings.h"

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // One write per line, no stdio buffer: what the parent reads is exactly what happened.
    if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(5);
}

using Eggs = std::array<int32_t, eggspin::MainGameManager::EGG_SLOT_COUNT>;

// Watches the egg slots for the tray the egg chance plays with, from its entry until the
// tray is gone from the slots.
struct TrayInPlay {
    bool inPlay = false;
    Eggs atEntry{};
    int32_t lastGame = eggspin::Global::GEME_NORMAL;

    Eggs Owned(const eggspin::MainGameManager& p) {
        if (p.CurrentGameID == eggspin::Global::GEME_SUB_EGGCHANCE && lastGame != p.CurrentGameID) {
            inPlay = true;
            atEntry = p.nPlayerGetEggs;
        }
        lastGame = p.CurrentGameID;
        if (inPlay && !std::equal(atEntry.begin(), atEntry.begin() + 5, p.nPlayerGetEggs.begin())) inPlay = false;
        if (!inPlay) return p.nPlayerGetEggs;
        Eggs owned{};
        owned.fill(eggspin::Global::EGG_NONE);
        std::copy(p.nPlayerGetEggs.begin() + 5, p.nPlayerGetEggs.end(), owned.begin());
        return owned;
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace eggspin;
    // Never outlive the test that started us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1 || argc != 2) return 2;
    alarm(300);

    MemoryLog log;
    FakeWallClock clock(1'800'000'000);
    ScriptedAdNetwork ads;
    SessionOptions options;
    options.profileDir = argv[1];
    options.seed = 7;
    options.log = &log;
    options.clock = &clock;
    options.adNetwork = &ads;
    GameSession session(options);
    if (!session.InUse().empty()) return 3;

    BotOptions botOptions;
    botOptions.rounds = 2;
    botOptions.seed = 7;
    botOptions.playDiamondGame = 1.0;
    botOptions.freeCoins = 0;
    Bot bot(session, botOptions, &ads);

    TrayInPlay tray;
    bool hitsScripted = false;
    std::string last;
    for (long frame = 1; !bot.Done() && !bot.Stuck(); ++frame) {
        Say("f " + std::to_string(frame));
        bot.Act();
        session.Step(1.0 / 60);

        const MainGameManager& p = *MainGameManager::Instance();
        // Three hits in the egg chance: its first three balls land on the picked numbers.
        if (const EggChanceUIManager* egg = session.EggChanceTable();
            egg && p.CurrentGameID == Global::GEME_SUB_EGGCHANCE && !hitsScripted &&
            std::count(egg->CandidateNumbers.begin(), egg->CandidateNumbers.end(), 0) == 0) {
            for (int32_t n : egg->CandidateNumbers) session.Landings()->Script(n, 3.0f);
            hitsScripted = true;
        }

        std::string view = "g=" + std::to_string(p.CurrentGameID) + " c=" + std::to_string(p.nPlayerCoin) +
                           " d=" + std::to_string(p.nPlayerDiamond) + " l=" + std::to_string(p.nPlayerLevel) +
                           " t=" + std::to_string(p.nTotalBet) + " b=" + std::to_string(p.nBingoTime <= 0 ? 1 : 0) +
                           " e=";
        for (int32_t kind : tray.Owned(p)) view += std::to_string(kind) + ",";
        if (view != last) {
            Say("v " + std::to_string(frame) + " " + view);
            last = view;
        }
    }
    Say(std::string(bot.Done() ? "end " : "stuck ") + bot.Report().stuck);
    return bot.Done() ? 0 : 4;
}
