// Kills the real game (SIGKILL) at random moments inside every chance game and starts it
// again on what it saved: nothing paid or used up comes back, and nothing won is lost.
// The child plays the same game every time (fixed seed, fake clock), so a run to the end
// tells what the player owned after each frame; a killed run may have saved the frame it
// was in, or not yet, so every saved value must be the one owned before or after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "StoreTestDir.h"
#include "app/GameSession.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/sqlite/ProfileStoreFactory.h"

extern char** environ;

namespace eggspin {
namespace {

using Clock = std::chrono::steady_clock;
using View = std::map<std::string, std::string>;  // "c" -> "1000", "e" -> "0,0,-1,...", ...

const std::string kProgram = EGGSPIN_BINARY_DIR "/tests/chance_player";

View parseView(const std::string& text) {
    View v;
    std::istringstream in(text);
    for (std::string field; in >> field;) {
        const size_t eq = field.find('=');
        v[field.substr(0, eq)] = field.substr(eq + 1);
    }
    return v;
}

// The chance player's output: the frame it was in, and each change of what the player owns.
struct Played {
    long lastFrame = 0;
    std::vector<std::pair<long, std::string>> views;  // (frame, view text), in order
    bool ended = false;

    void Parse(const std::string& out) {
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("f ", 0) == 0) lastFrame = std::stol(line.substr(2));
            if (line.rfind("v ", 0) == 0) {
                const size_t space = line.find(' ', 2);
                views.emplace_back(std::stol(line.substr(2, space - 2)), line.substr(space + 1));
            }
            if (line.rfind("end", 0) == 0) ended = true;
        }
    }
    // What the player owned once frame `frame` had run (frame 0: before any).
    View At(long frame) const {
        std::string text;
        for (const auto& [f, v] : views) {
            if (f > frame) break;
            text = v;
        }
        return parseView(text);
    }
};

// The child on a pipe, killed when it prints the frame asked for, or run to its end.
Played runChild(const std::string& dir, long killAt, bool& started) {
    Played played;
    int fds[2];
    started = pipe2(fds, O_CLOEXEC) == 0;
    if (!started) return played;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    const char* argv[] = {kProgram.c_str(), dir.c_str(), nullptr};
    pid_t pid = -1;
    started = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    const std::string mark = "f " + std::to_string(killAt) + "\n";
    bool killed = false;
    char buffer[65536];
    size_t scanned = 0;  // what was searched for the mark already, but for a line that may be cut
    for (ssize_t n; started && (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
        if (killAt > 0 && !killed && out.find(mark, scanned) != std::string::npos) {
            kill(pid, SIGKILL);
            killed = true;
        }
        scanned = out.size() > mark.size() ? out.size() - mark.size() : 0;
    }
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    played.Parse(out);
    return played;
}

// A new player about to meet every chance game: the bingo time is up, the tray is full,
// and the next stake reaches the first level.
void seedProfile(const std::filesystem::path& dir) {
    MemoryLog log;
    auto store = OpenProfileStore(dir, log);
    store->SetInt(ProfileKeys::PlayerCoin, 3000);
    store->SetInt(ProfileKeys::PlayerDiamond, 200);
    store->SetInt(ProfileKeys::BingoTime, 0);
    store->SetLong(ProfileKeys::SystemTime, 1'800'000'000);
    for (int slot = 0; slot < 5; ++slot) store->SetInt(ProfileKeys::PlayerGetEggs(slot), Global::EGG_WHITE);
    store->SetInt(ProfileKeys::TotalBet, Global::LEVEL_UP_BETS[0] - 10);
    ASSERT_TRUE(store->Flush());
}

// Starts the game again on the directory, as a player would after the kill, and reads what it loaded.
View restart(const std::filesystem::path& dir) {
    MemoryLog log;
    FakeWallClock clock(1'800'000'000);
    ScriptedAdNetwork ads;
    SessionOptions options;
    options.profileDir = dir.string();
    options.seed = 1;
    options.log = &log;
    options.clock = &clock;
    options.adNetwork = &ads;
    GameSession session(options);
    const MainGameManager& p = *MainGameManager::Instance();
    View v{{"c", std::to_string(p.nPlayerCoin)},
           {"d", std::to_string(p.nPlayerDiamond)},
           {"l", std::to_string(p.nPlayerLevel)},
           {"t", std::to_string(p.nTotalBet)},
           {"b", p.nBingoTime <= 0 ? "1" : "0"}};
    std::string eggs;
    for (int32_t kind : p.nPlayerGetEggs) eggs += std::to_string(kind) + ",";
    v["e"] = eggs;
    return v;
}

std::vector<std::string> split(const std::string& eggs) {
    std::vector<std::string> out;
    std::istringstream in(eggs);
    for (std::string s; std::getline(in, s, ',');) out.push_back(s);
    return out;
}

TEST(KilledChanceGames, NothingPaidComesBackAndNothingWonIsLost) {
    ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
    // The whole run once, to know what the player owns after every frame.
    Played reference;
    {
        StoreTestDir dir;
        seedProfile(dir.path());
        bool started = false;
        reference = runChild(dir.path().string(), 0, started);
        ASSERT_TRUE(started);
        ASSERT_TRUE(reference.ended) << "the chance player did not finish, last frame " << reference.lastFrame;
    }
    // The frames played inside each chance game.
    const std::map<int32_t, const char*> games = {{Global::GEME_BINGOCHANCE, "bingo chance"},
                                                  {Global::GEME_SUB_LEVELUP, "level-up game"},
                                                  {Global::GEME_SUB_EGGCHANCE, "egg chance"},
                                                  {Global::GEME_SUB_JACKPOT, "jackpot"},
                                                  {Global::GEME_SUB_DIAMOND, "diamond game"}};
    std::map<int32_t, std::vector<long>> framesOf;
    for (long f = 1; f <= reference.lastFrame; ++f) {
        const int32_t g = std::stoi(reference.At(f)["g"]);
        if (games.count(g)) framesOf[g].push_back(f);
    }
    for (const auto& [g, name] : games) ASSERT_FALSE(framesOf[g].empty()) << "the run never reached the " << name;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const auto began = Clock::now();
    const auto budget = std::chrono::seconds(30);  // a slow machine stays well under a minute
    std::map<int32_t, int> kills;
    // Past the budget a slow machine goes on only until each game has its few kills.
    const auto enoughInEach = [&] {
        return std::all_of(games.begin(), games.end(), [&](const auto& game) { return kills[game.first] >= 5; });
    };
    int trials = 0;
    for (; trials < 200 && (Clock::now() - began < budget || !enoughInEach()); ++trials) {
        const int32_t game = std::next(games.begin(), trials % static_cast<int>(games.size()))->first;
        const auto& frames = framesOf[game];
        const long target = frames[rng() % frames.size()];
        StoreTestDir dir;
        seedProfile(dir.path());
        bool started = false;
        const Played killed = runChild(dir.path().string(), target, started);
        ASSERT_TRUE(started);
        ASSERT_FALSE(killed.ended);
        const long k = killed.lastFrame;
        SCOPED_TRACE(std::string("killed in the ") + games.at(game) + " at frame " + std::to_string(k));
        ASSERT_GE(k, target);
        // The same game as the reference, frame for frame.
        for (size_t i = 0; i < killed.views.size(); ++i) ASSERT_EQ(killed.views[i], reference.views[i]);
        ++kills[std::stoi(reference.At(k)["g"])];

        const View before = reference.At(k - 1), after = reference.At(k), loaded = restart(dir.path());
        for (const char* key : {"c", "d", "l", "t", "b"})
            ASSERT_TRUE(loaded.at(key) == before.at(key) || loaded.at(key) == after.at(key))
                << key << ": saved " << loaded.at(key) << ", owned " << before.at(key) << " then " << after.at(key);
        const auto eggs = split(loaded.at("e")), eggsBefore = split(before.at("e")), eggsAfter = split(after.at("e"));
        for (size_t slot = 0; slot < eggs.size(); ++slot)
            ASSERT_TRUE(eggs[slot] == eggsBefore[slot] || eggs[slot] == eggsAfter[slot])
                << "egg slot " << slot << ": saved " << eggs[slot] << ", owned " << eggsBefore[slot] << " then "
                << eggsAfter[slot];
    }
    for (const auto& [g, name] : games) EXPECT_GE(kills[g], 5) << "too few kills inside the " << name;
    std::string spread;
    for (const auto& [g, n] : kills) spread += " " + std::to_string(g) + ":" + std::to_string(n);
    RecordProperty("kills", spread);
    std::printf("%d kills; by game%s\n", trials, spread.c_str());
}

}  // namespace
}  // namespace eggspin
