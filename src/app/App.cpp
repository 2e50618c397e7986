#include "app/App.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "ads/VideoOverlay.h"
#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/ProfileDirectory.h"
#include "platform/Services.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace eggspin {
namespace {

std::string profileDirOf(const CommandLine& cl) {
    const auto dir = ProfileDirectory::Resolve(cl.profileDir);
    return dir.string();
}

// Loads the profile exactly as the game does at start and prints it.
int printProfile(const CommandLine& cl) {
    StderrLog log(cl.verbose);
    SystemWallClock clock;
    auto store = OpenProfileStore(ProfileDirectory::Resolve(cl.profileDir), log);
    Services::Install(&log);
    Services::Install(&clock);
    Services::Install(store.get());
    {
        World world;
        MainGameManager* p = MainGameManager::Instance();
        world.AwakePending();
        std::cout << "PlayerLevel=" << p->nPlayerLevel << "\n"
                  << "PlayerCoin=" << p->nPlayerCoin << "\n"
                  << "PlayerDiamond=" << p->nPlayerDiamond << "\n"
                  << "BingoTime=" << p->nBingoTime << "\n";
        for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i)
            std::cout << ProfileKeys::PlayerGetEggs(i) << "=" << p->nPlayerGetEggs[i] << "\n";
        std::cout << "TotalBet=" << p->nTotalBet << "\n"
                  << "Sound=" << p->bSound << "\n";
    }
    Services::Install(static_cast<IPreferenceStore*>(nullptr));
    Services::Install(static_cast<IWallClock*>(nullptr));
    Services::Install(static_cast<ILog*>(nullptr));
    return 0;
}

// Where the session's save went: the database file, or that nothing was written.
std::string savedWhere(GameSession& session) {
    if (dynamic_cast<MemoryPreferenceStore*>(&session.Store()) != nullptr) return "nothing saved (no usable save)";
    return "saved to " + (ProfileDirectory::Resolve(session.ProfileDir()) / kProfileFileName).string();
}

// The whole game on the virtual clock for S seconds of game time, then the pause path.
int runHeadless(const CommandLine& cl) {
    SessionOptions options;
    options.profileDir = profileDirOf(cl);
    options.seed = cl.seed.value_or(0);
    options.verbose = cl.verbose;
    options.scriptedLandings = true;
    GameSession session(options);
    // Nobody watches: a video that opens is sat through.
    if (VideoOverlay* overlay = session.Overlay()) overlay->policy = [] { return VideoOverlay::Choice::WatchToEnd; };
    const double seconds = cl.seconds.value_or(0);
    const double dt = 1.0 / 60.0;
    // Game time advances at the world's time scale; step until enough has passed.
    while (session.world().Time().time + 1e-9 < seconds) {
        const double scale = session.world().TimeScale();
        if (scale <= 0) break;  // the menu is open: no game time would ever pass
        session.Step(dt);
    }
    session.OnQuit();
    const MainGameManager& p = *MainGameManager::Instance();
    std::cout << HeadlessSummary(session.world().Time().time, p.nPlayerCoin, p.nPlayerDiamond, savedWhere(session))
              << "\n";
    return 0;
}

// A bot plays N rounds headless; prints a summary and can write the report as JSON.
int runBot(const CommandLine& cl) {
    MemoryPreferenceStore memory;
    SessionOptions options;
    // The bot never touches the player's save unless told where to play.
    if (!cl.profileDir.empty())
        options.profileDir = cl.profileDir;
    else
        options.store = &memory;
    options.seed = cl.seed.value_or(1);
    options.verbose = cl.verbose;
    options.scriptedLandings = cl.landings == "scripted";
    FakeWallClock clock(1'800'000'000);
    options.clock = &clock;  // the same seed gives the same report, whatever the date
    ScriptedAdNetwork ads;   // answered by the bot, frame by frame: no timing of threads
    options.adNetwork = &ads;
    GameSession session(options);
    BotOptions botOptions;
    botOptions.rounds = cl.rounds.value_or(100);
    botOptions.seed = options.seed;
    Bot bot(session, botOptions, &ads);
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const double dt = 1.0 / 60.0;
    // A generous bound: no round takes ten minutes of game time.
    const double limit = Bot::GameTimeLimit(botOptions.rounds);
    int shown = -1;
    while (!bot.Done() && session.world().Time().time < limit) {
        bot.Act();
        session.Step(dt);
        clock.Advance(0);
        if (terminal && bot.RoundsDone() != shown) {
            shown = bot.RoundsDone();
            std::fprintf(stderr, "\rround %d/%d", shown, botOptions.rounds);
        }
    }
    if (terminal) std::fprintf(stderr, "\n");
    const BotReport report = bot.Report();
    std::cout << report.Summary();
    if (!cl.report.empty()) {
        std::ofstream out(cl.report, std::ios::binary | std::ios::trunc);
        out << report.Json();
        if (!out) {
            std::cerr << "eggspin: cannot write " << cl.report << "\n";
            return 1;
        }
    }
    if (!bot.Done()) {
        std::cerr << "eggspin: the bot got stuck after " << bot.RoundsDone() << " rounds\n";
        return 1;
    }
    return report.violations.empty() ? 0 : 3;
}

}  // namespace

std::string HeadlessSummary(double gameSeconds, int coins, int diamonds, const std::string& saved) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", gameSeconds);
    return std::string("eggspin: ran ") + seconds + " s of game time; " + std::to_string(coins) + " coins, " +
           std::to_string(diamonds) + " diamonds; " + saved;
}

int RunApp(const std::vector<std::string>& args, WindowRunner window) {
    const CommandLine cl = CommandLine::Parse(args);
    if (!cl.error.empty()) {
        std::cerr << "eggspin: " << cl.error << "\nTry eggspin --help for the options.\n";
        return 2;
    }
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (cl.version) {
        std::cout << "eggspin " << EGGSPIN_VERSION << "\n";
        return 0;
    }
    if (cl.printProfile) return printProfile(cl);
    if (cl.bot) return runBot(cl);
    if (cl.headless) return runHeadless(cl);

    if (!window) {
        std::cerr << "eggspin: this build has no window; try --headless\n";
        return 1;
    }
    SessionOptions options;
    options.profileDir = profileDirOf(cl);
    options.seed = cl.seed.value_or(0);
    options.verbose = cl.verbose;
    options.scriptedLandings = cl.landings != "physics";
    GameSession session(options);
    return window(session, cl);
}

}  // namespace eggspin
