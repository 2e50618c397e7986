#include "app/App.h"

#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/ProfileDirectory.h"
#include "platform/Services.h"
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

// The whole game on the virtual clock for S seconds of game time, then the pause path.
int runHeadless(const CommandLine& cl) {
    SessionOptions options;
    options.profileDir = profileDirOf(cl);
    options.seed = cl.seed.value_or(0);
    options.verbose = cl.verbose;
    options.scriptedLandings = true;
    GameSession session(options);
    const double seconds = cl.seconds.value_or(0);
    const double dt = 1.0 / 60.0;
    // Game time advances at the world's time scale; step until enough has passed.
    while (session.world().Time().time + 1e-9 < seconds) {
        const double scale = session.world().TimeScale();
        if (scale <= 0) break;  // the menu is open: no game time would ever pass
        session.Step(dt);
    }
    session.OnQuit();
    return 0;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, WindowRunner window) {
    const CommandLine cl = CommandLine::Parse(args);
    if (!cl.error.empty()) {
        std::cerr << "eggspin: " << cl.error << "\n\n" << CommandLine::Usage();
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
