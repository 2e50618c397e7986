#include "app/App.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "ads/VideoOverlay.h"
#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/Fairness.h"
#include "app/GameSession.h"
#include "app/LandingRecorder.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "core/StoredNumber.h"
#include "platform/Log.h"
#include "platform/OutputFile.h"
#include "platform/ProfileDirectory.h"
#include "platform/Services.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/sqlite/ProfileStoreFactory.h"
#include "table/SaveFile.h"

namespace eggspin {
namespace {

std::string profileDirOf(const CommandLine& cl) {
    const auto dir = ProfileDirectory::Resolve(cl.profileDir);
    return dir.string();
}

// Loads the profile exactly as the game does at start and hands it to `use`. Reads only: it
// runs beside a game that is playing and never creates or changes a save.
template <class Use>
void withProfileAsLoaded(const CommandLine& cl, Use&& use) {
    StderrLog log(cl.verbose);
    SystemWallClock clock;
    auto store = ReadProfileStore(ProfileDirectory::Resolve(cl.profileDir), log);
    Services::Install(&log);
    Services::Install(&clock);
    Services::Install(store.get());
    {
        World world;
        MainGameManager* p = MainGameManager::Instance();
        world.AwakePending();
        use(*p, *store, clock);
    }
    Services::Install(static_cast<IPreferenceStore*>(nullptr));
    Services::Install(static_cast<IWallClock*>(nullptr));
    Services::Install(static_cast<ILog*>(nullptr));
}

// Writes what the game would load (as --print-profile) to the file.
int exportSave(const CommandLine& cl) {
    std::string text;
    withProfileAsLoaded(cl, [&text](const MainGameManager& p, IPreferenceStore& store, IWallClock& clock) {
        text = SaveFile::Write(p, store, clock.UtcSeconds());
    });
    if (const std::string error = OutputFile::Write(cl.exportSave, text); !error.empty()) {
        std::cerr << "eggspin: could not write the save to " << error << "\n";
        return 1;
    }
    std::cout << "eggspin: the progress is in " << cl.exportSave << "\n";
    return 0;
}

// Makes the file's progress the profile's; a file that is not a good save changes nothing.
int importSave(const CommandLine& cl) {
    const auto refuse = [&cl](const std::string& why) {
        std::cerr << "eggspin: " << cl.importSave << " was not imported: " << why << "; the profile is unchanged\n";
        return 1;
    };
    std::ifstream in(cl.importSave, std::ios::binary);
    if (!in) return refuse("the file cannot be read");
    std::string text(SaveFile::kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    const SaveFile::Reading reading = SaveFile::Read(text);
    if (!reading.error.empty()) return refuse(reading.error);

    StderrLog log(cl.verbose);
    ProfileOpening opening = OpenProfile(ProfileDirectory::Resolve(cl.profileDir), log);
    if (!opening.store) return refuse(opening.inUse + " (close the game first)");
    if (!SaveFile::Apply(reading.values, *opening.store)) return refuse(std::string(opening.store->SaveProblem()));
    std::cout << "eggspin: the progress in " << cl.importSave << " is the profile's now\n";
    return 0;
}

int printProfile(const CommandLine& cl) {
    withProfileAsLoaded(cl, [](const MainGameManager& p, IPreferenceStore&, IWallClock&) {
        // The header shows the level counted from 1; the save counts from 0.
        std::cout << "Level=" << p.nPlayerLevel + 1 << "\n"
                  << "PlayerLevel=" << p.nPlayerLevel << "\n"
                  << "PlayerCoin=" << p.nPlayerCoin << "\n"
                  << "PlayerDiamond=" << p.nPlayerDiamond << "\n"
                  << "BingoTime=" << p.nBingoTime << "\n";
        for (int i = 0; i < MainGameManager::EGG_SLOT_COUNT; ++i)
            std::cout << ProfileKeys::PlayerGetEggs(i) << "=" << p.nPlayerGetEggs[i] << "\n";
        std::cout << "TotalBet=" << p.nTotalBet << "\n"
                  << "Sound=" << p.bSound << "\n";
    });
    return 0;
}

// The time a save was last written (the furthest its clock had seen), or now for no save:
// where a bot playing on that save starts its clock, so that it never writes a time of its
// own making into it.
int64_t savedTimeOf(const std::string& profileDir, ILog& log) {
    SystemWallClock real;
    const int64_t now = real.UtcSeconds();
    auto store = ReadProfileStore(ProfileDirectory::Resolve(profileDir), log);
    if (!store) return now;
    const int64_t then = StoredNumber::Long(*store, ProfileKeys::SystemTime, now);
    return std::max(then, StoredNumber::Long(*store, ProfileKeys::FurthestTime, then));
}

// The language the desktop runs in, as the C library reads it: LANGUAGE's first choice, then
// LC_ALL, LC_MESSAGES and LANG ("C" and "POSIX" say nothing, so the game speaks English).
std::string systemLocale() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view all(value);
        const std::string locale(all.substr(0, all.find(':')));
        if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") continue;
        return locale;
    }
    return {};
}

// A second copy of the game on the same save says so and stops.
int refuseInUse(const GameSession& session, const std::string& dir) {
    std::cerr << "eggspin: " << session.InUse() << " (" << dir << ")\n";
    return 1;
}

// Where the session's save went: the database file, or that nothing was written.
std::string savedWhere(GameSession& session) {
    if (const std::string_view problem = session.Store().SaveProblem(); !problem.empty())
        return "nothing saved (" + std::string(problem) + ")";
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
    if (!session.InUse().empty()) return refuseInUse(session, options.profileDir);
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

// One bot run of `rounds` rounds with `seed`; writes its landings to `csv` when given.
int playBot(const CommandLine& cl, uint64_t seed, int rounds, std::ostream* csv, bool showProgress, BotReport& report) {
    MemoryPreferenceStore memory;
    SessionOptions options;
    // The bot never touches the player's save unless told where to play.
    if (!cl.profileDir.empty())
        options.profileDir = cl.profileDir;
    else
        options.store = &memory;
    options.seed = seed;
    options.verbose = cl.verbose;
    options.scriptedLandings = cl.landings == "scripted";
    // In memory the same seed gives the same report, whatever the date. On a real save the
    // clock stands at the save's own time: the countdown and the free-coin day go on from
    // there, and the save is never stamped with a simulated date.
    MemoryLog quiet;  // the session itself says what is wrong with the save
    FakeWallClock clock(cl.profileDir.empty() ? 1'800'000'000 : savedTimeOf(cl.profileDir, quiet));
    options.clock = &clock;
    ScriptedAdNetwork ads;   // answered by the bot, frame by frame: no timing of threads
    options.adNetwork = &ads;
    GameSession session(options);
    if (!session.InUse().empty()) return refuseInUse(session, options.profileDir);
    if (csv && session.Controller()) LandingRecorder::Attach(*session.Controller(), *csv);
    BotOptions botOptions;
    botOptions.rounds = rounds;
    botOptions.seed = seed;
    botOptions.strategy = cl.strategy;
    Bot bot(session, botOptions, &ads);
    const double dt = 1.0 / 60.0;
    int shown = -1;
    while (!bot.Done() && !bot.Stuck()) {
        bot.Act();
        session.Step(dt);
        if (showProgress && bot.RoundsDone() != shown) {
            shown = bot.RoundsDone();
            std::fprintf(stderr, "\rround %d/%d", shown, rounds);
        }
    }
    if (showProgress) std::fprintf(stderr, "\n");
    report = bot.Report();
    return 0;
}

// A job's own seed, derived from the run's seed so that jobs never share a sequence.
uint64_t jobSeed(uint64_t seed, int job) {
    if (job == 0) return seed;
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(job);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Runs the jobs in child processes (the game's state is per process) and merges
// their reports in job order, so the same seed and job count give the same report.
bool playJobs(const CommandLine& cl, uint64_t seed, int rounds, int jobs, BotReport& merged) {
    // Each job's landings wait in a private folder, whatever the table's own place is (a
    // pipe or /dev/stdout has no room beside it).
    std::string parts;
    if (!cl.landingsCsv.empty()) {
        parts = (std::filesystem::temp_directory_path() / "eggspin-landings-XXXXXX").string();
        if (mkdtemp(parts.data()) == nullptr) {
            std::cerr << "eggspin: cannot make a folder for the jobs' landings\n";
            return false;
        }
    }
    const auto partOf = [&parts](int job) { return parts + "/job" + std::to_string(job) + ".csv"; };
    std::vector<pid_t> children;
    std::vector<int> pipes;
    for (int j = 0; j < jobs; ++j) {
        int fd[2];
        if (pipe(fd) != 0) return false;
        const int share = rounds / jobs + (j < rounds % jobs ? 1 : 0);
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            close(fd[0]);
            std::ofstream csv;
            if (!cl.landingsCsv.empty()) csv.open(partOf(j), std::ios::binary);
            BotReport r;
            if (playBot(cl, jobSeed(seed, j), share, csv.is_open() ? &csv : nullptr, false, r) != 0) _exit(1);
            csv.close();
            const std::string text = r.Serialize();
            size_t sent = 0;
            while (sent < text.size()) {
                const ssize_t n = write(fd[1], text.data() + sent, text.size() - sent);
                if (n <= 0) _exit(1);
                sent += static_cast<size_t>(n);
            }
            _exit(0);
        }
        close(fd[1]);
        children.push_back(pid);
        pipes.push_back(fd[0]);
    }
    bool ok = true;
    std::optional<OutputFile> csvFile;
    if (!cl.landingsCsv.empty()) csvFile.emplace(cl.landingsCsv);
    std::ostream* csv = csvFile && csvFile->Error().empty() ? &csvFile->Stream() : nullptr;
    int roundsBefore = 0;
    for (int j = 0; j < jobs; ++j) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(pipes[j], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(pipes[j]);
        int status = 0;
        waitpid(children[j], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) {
            std::cerr << "eggspin: job " << j << " failed\n";
            ok = false;
            continue;
        }
        const BotReport r = BotReport::Deserialize(text);
        if (j == 0)
            merged = r;
        else
            merged.Merge(r);
        if (csv) {
            // One file: the header once, each job's rounds numbered on from the last job's.
            const std::string part = partOf(j);
            std::ifstream in(part, std::ios::binary);
            std::string line;
            bool header = true;
            while (std::getline(in, line)) {
                if (header) {
                    if (j == 0) *csv << line << "\n";
                    header = false;
                    continue;
                }
                const size_t comma = line.find(',');
                *csv << std::stoi(line.substr(0, comma)) + roundsBefore << line.substr(comma) << "\n";
            }
            in.close();
            std::remove(part.c_str());
        }
        roundsBefore += r.rounds;
    }
    merged.seed = seed;
    if (!parts.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(parts, ec);
    }
    if (csvFile && !csvFile->Commit()) {
        std::cerr << "eggspin: cannot write " << csvFile->Error() << "\n";
        ok = false;
    }
    return ok;
}

// A bot plays N rounds headless; prints a summary and can write the report as JSON.
int runBot(const CommandLine& cl) {
    const uint64_t seed = cl.seed.value_or(1);
    const int rounds = cl.rounds.value_or(100);
    const int jobs = std::min(cl.jobs.value_or(1), std::max(rounds, 1));
    BotReport report;
    if (jobs > 1) {
        if (!cl.profileDir.empty()) {
            std::cerr << "eggspin: --jobs plays in memory; it does not go with --profile-dir\n";
            return 2;
        }
        if (!playJobs(cl, seed, rounds, jobs, report)) return 1;
    } else {
        std::optional<OutputFile> csv;
        if (!cl.landingsCsv.empty()) {
            csv.emplace(cl.landingsCsv);
            if (!csv->Error().empty()) {
                std::cerr << "eggspin: cannot write " << csv->Error() << "\n";
                return 1;
            }
        }
        if (playBot(cl, seed, rounds, csv ? &csv->Stream() : nullptr, isatty(STDERR_FILENO) != 0, report) != 0)
            return 1;
        if (csv && !csv->Commit()) {
            std::cerr << "eggspin: cannot write " << csv->Error() << "\n";
            return 1;
        }
    }
    std::cout << report.Summary();
    if (!cl.report.empty()) {
        if (const std::string error = OutputFile::Write(cl.report, report.Json()); !error.empty()) {
            std::cerr << "eggspin: cannot write " << error << "\n";
            return 1;
        }
    }
    if (!report.stuck.empty() || report.rounds < rounds) {
        std::cerr << "eggspin: the bot got stuck after " << report.rounds << " rounds: " << report.stuck << "\n";
        return 1;
    }
    return report.violationCount == 0 ? 0 : 3;
}

// The lab's tests on a landings file: 0 when every one passes, 3 when one fails.
int runFairness(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "eggspin: cannot read " << path << "\n";
        return 1;
    }
    FairnessReport report;
    std::vector<std::string> errors;
    const std::vector<LandingRow> rows = ReadLandings(in, errors);
    report = TestFairness(rows);
    report.errors = std::move(errors);
    std::cout << report.Text();
    if (rows.empty()) {
        std::cerr << "eggspin: " << path << " holds no landings\n";
        return 1;
    }
    return report.Passed() ? 0 : 3;
}

}  // namespace

std::string HeadlessSummary(double gameSeconds, int coins, int diamonds, const std::string& saved) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", gameSeconds);
    return std::string("eggspin: ran ") + seconds + " s of game time; " + std::to_string(coins) + " coins, " +
           std::to_string(diamonds) + " diamonds; " + saved;
}

int RunApp(const std::vector<std::string>& args, WindowRunner window, InUseRunner inUse) {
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
    if (!cl.fairness.empty()) return runFairness(cl.fairness);
    if (!cl.exportSave.empty()) return exportSave(cl);
    if (!cl.importSave.empty()) return importSave(cl);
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
    // The window plays on the physical table, as the page does; scripted landings only when asked.
    options.scriptedLandings = cl.landings == "scripted";
    options.systemLocale = systemLocale();
    std::string refused;
    {
        GameSession session(options);
        if (session.InUse().empty()) return window(session, cl);
        refused = session.InUse();
        refuseInUse(session, options.profileDir);
    }
    // The refused session is gone before the notice builds its own small world.
    return inUse ? inUse(refused, cl) : 1;
}

}  // namespace eggspin
