// The command line: what it accepts, what it refuses with a clear message, and what the
// program says when it runs headless or finds no display.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "core/ProfileKeys.h"
#include "platform/Log.h"
#include "platform/ProfileLock.h"
#include "platform/sqlite/ProfileStoreFactory.h"

namespace eggspin {
namespace {

using Args = std::vector<std::string>;

// The expected text only has to appear somewhere in the message, so the wording around it may
// change. A case with no expected text must leave the error empty.
TEST(CommandLine, RefusesFlagsWithoutTheFlagTheyBelongTo) {
    struct Case {
        Args args;
        std::string error;  // empty: accepted
    };
    // Several cases supply just part of what a flag needs: --headless alone is not enough for
    // --report, and adding --bot does not make --seconds acceptable. Asking for --help lifts the
    // pairing rule, so a lone --seconds passes beside it.
    const Case cases[] = {
        {{"--seconds", "5"}, "--seconds goes with --headless"},
        {{"--headless", "--bot", "--seconds", "5"}, "--seconds goes with --headless"},
        {{"--report", "r.json"}, "--report goes with --headless --bot"},
        {{"--headless", "--report", "r.json"}, "--report goes with --headless --bot"},
        {{"--rounds", "3"}, "--rounds goes with --headless --bot"},
        {{"--bot", "--rounds", "3"}, "--bot goes with --headless"},
        {{"--after", "2"}, "--after goes with --screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "does not go with --headless"},
        {{"--headless", "--seconds", "5"}, ""},
        {{"--headless", "--bot", "--rounds", "3", "--report", "r.json"}, ""},
        {{"--screenshot", "a.png", "--after", "2"}, ""},
        {{"--seconds", "5", "--help"}, ""},
        // An empty path is no path: never the default place in disguise.
        {{"--profile-dir", ""}, "--profile-dir needs a folder, not an empty one"},
        {{"--headless", "--bot", "--report", ""}, "--report needs a file name"},
        {{"--headless", "--bot", "--landings-csv", ""}, "--landings-csv needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = CommandLine::Parse(c.args);
        std::string joined;
        // Built only for the failure message, to show which case went wrong.
        for (const auto& a : c.args) joined += a + " ";
        if (c.error.empty())
            EXPECT_EQ(cl.error, "") << joined;
        else
            EXPECT_NE(cl.error.find(c.error), std::string::npos) << joined << "gave: " << cl.error;
    }
}

TEST(CommandLine, SecondsAreFiniteAndWithinADay) {
    // A day is 24 * 60 * 60 = 86400 seconds. The list tries values that are not finite, finite
    // ones that are far too large, one half a second over, a negative one, an empty text and a
    // number with letters after it.
    for (const char* bad : {"inf", "-inf", "nan", "1e308", "1e9", "86400.5", "-1", "", "5s"}) {
        const CommandLine cl = CommandLine::Parse({"--headless", "--seconds", bad});
        EXPECT_NE(cl.error.find("from 0 to 86400"), std::string::npos) << bad << " gave: " << cl.error;
        const CommandLine shot = CommandLine::Parse({"--screenshot", "a.png", "--after", bad});
        // For --after only the refusal is checked, not its wording.
        EXPECT_FALSE(shot.error.empty()) << "--after " << bad;
    }
    // Both ends of the range are allowed. The fallback of -1 below lies outside it, so a value
    // that was never set cannot pass for an accepted one.
    for (const auto& [text, value] : {std::pair{"0", 0.0}, {"2.5", 2.5}, {"86400", 86400.0}}) {
        const CommandLine cl = CommandLine::Parse({"--headless", "--seconds", text});
        EXPECT_EQ(cl.error, "") << text;
        EXPECT_EQ(cl.seconds.value_or(-1), value) << text;
    }
}

TEST(CommandLine, TheLargestRoundCountStaysInRange) {
    // The largest value a 32-bit int can hold. One more, tried below, must be refused and not wrap
    // round to a negative count.
    const CommandLine cl = CommandLine::Parse({"--headless", "--bot", "--rounds", "2147483647"});
    ASSERT_EQ(cl.error, "");
    EXPECT_EQ(cl.rounds.value_or(0), INT_MAX);
    EXPECT_FALSE(CommandLine::Parse({"--headless", "--bot", "--rounds", "2147483648"}).error.empty());
    // A bot asked for that many plays its first rounds with every count in range (the
    // sanitizer build aborts on an overflow).
    InMemoryServices services;
    GameSession session(services.Options(3));
    BotOptions options;
    options.rounds = *cl.rounds;
    Bot bot(session, options, &services.ads);
    // 60 * 120 = 7200 frames of 1/60 s, which is two minutes of game time: enough to finish some
    // rounds but nowhere near the number asked for. The bot acts before each step, so the frame
    // that follows handles what it did.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        bot.Act();
        session.Step(1.0 / 60);
    }
    EXPECT_FALSE(bot.Done());
    EXPECT_GT(bot.RoundsDone(), 0);
    EXPECT_EQ(bot.Report().roundsAsked, INT_MAX);
}

TEST(CommandLine, HelpListsEveryFlagTheParserKnows) {
    const std::string usage = CommandLine::Usage();
    // A lower limit, so that an empty or shortened list cannot let the loop below pass without
    // checking much.
    ASSERT_GE(CommandLine::Options().size(), 14u);
    for (const auto& o : CommandLine::Options()) {
        // The two spaces in front match the start of an entry in the list, not a flag merely
        // mentioned inside another one's text.
        EXPECT_NE(usage.find("  " + std::string(o.flag)), std::string::npos) << o.flag;
        Args args{std::string(o.flag)};
        // Flags with a value get a plain "1", except --landings, which is given a word. Only
        // "unknown option" counts as a failure here: --rounds 1 on its own is refused for lacking
        // --headless --bot, but that still shows the parser knows it.
        if (!o.value.empty()) args.push_back(o.flag == "--landings" ? "scripted" : "1");
        EXPECT_EQ(CommandLine::Parse(args).error.find("unknown option"), std::string::npos) << o.flag;
    }
    EXPECT_NE(usage.find("--after S"), std::string::npos);
    EXPECT_NE(CommandLine::Parse({"--frobnicate"}).error.find("unknown option --frobnicate"), std::string::npos);
}

// ---- the program itself ----

const std::string kProgram = EGGSPIN_BINARY_DIR "/eggspin";

// Only text that ends in a newline counts as a line: "a\nb" gives just "a", and a last piece
// without one is dropped. An empty line is kept as an empty string.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    return out;
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing program stops each test here with a clear reason, before any of them tries to
        // start it.
        ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
        // The process id keeps test programs running side by side out of each other's folders.
        // Tests within one process share the name, so the folder is removed both before and after
        // each.
        dir = std::filesystem::path(::testing::TempDir()) / ("eggspin_cli_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    // No display, no sound card needed, and no way to reach the player's own save.
    std::vector<std::string> env{"HOME=/nonexistent", "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy"};
};

TEST_F(Program, HeadlessRunEndsWithOneSummaryLine) {
    const auto run = test::RunProgram({kProgram, "--headless", "--seconds", "2", "--profile-dir", dir.string()}, env,
                                      std::chrono::seconds(60));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto out = lines(run.out);
    // The summary must be the whole of the standard output, so a script can read it without
    // searching.
    ASSERT_EQ(out.size(), 1u) << run.out;
    // The folder was removed in SetUp, so these are the amounts a new profile starts with.
    EXPECT_EQ(out[0],
              "eggspin: ran 2.0 s of game time; 1000 coins, 200 diamonds; saved to " + (dir / "profile.db").string());
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
}

// A display number with no server behind it.
std::string DeadDisplay() {
    // Tries numbers upwards from 900 until one has neither a socket nor a lock file. Either of
    // them could belong to a server that is running or starting.
    for (int n = 900;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
}

TEST_F(Program, WithoutADisplayPlayingFailsAtOnceWithOneLine) {
    // A runtime folder with no compositor in it, so only the game speaks.
    const std::string runtime = (dir / "run").string();
    // Three ways to have no display: no variable set at all, an X display that nobody serves, and
    // a named Wayland compositor whose socket does not exist.
    const struct {
        const char* name;
        std::vector<std::string> display;
    } cases[] = {
        {"none named", {}},
        {"X server gone", {"DISPLAY=" + DeadDisplay(), "XDG_RUNTIME_DIR=" + runtime}},
        {"compositor gone", {"WAYLAND_DISPLAY=eggspin-none", "XDG_RUNTIME_DIR=" + runtime}},
    };
    // Starting SDL's video leaves a little of the system's D-Bus library unfreed: not ours to report.
    const std::string suppressions = (dir / "lsan.supp").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(runtime);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the program starts and reads it.
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        std::vector<std::string> withDisplay = env;
        // The leak checker's runtime reads this variable; a build without the checker takes no
        // notice of it.
        withDisplay.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions);
        withDisplay.insert(withDisplay.end(), c.display.begin(), c.display.end());
        const auto run =
            test::RunProgram({kProgram, "--profile-dir", dir.string()}, withDisplay, std::chrono::seconds(20));
        // Checked first, because the exit code of a program that had to be stopped says nothing
        // about how it handles a missing display.
        ASSERT_FALSE(run.timedOut) << "the game ran on without a display";
        EXPECT_EQ(run.exitCode, 1);
        const auto err = lines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        // A search that may match only at position 0 is a test for the start of the text.
        EXPECT_EQ(err[0].rfind("eggspin: error: no display: ", 0), 0u) << err[0];
        EXPECT_NE(err[0].find("eggspin --headless"), std::string::npos) << err[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "window.txt")) << "no window was placed";
    }
}

TEST_F(Program, AUsageErrorIsOneClearLineAndStatusTwo) {
    const auto run = test::RunProgram({kProgram, "--seconds", "5"}, env, std::chrono::seconds(20));
    // Status 2 marks a wrong command line, apart from the 1 that a run gives when it cannot go on.
    // Standard output stays empty, so the message cannot be taken for a result.
    EXPECT_EQ(run.exitCode, 2);
    const auto err = lines(run.err);
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err[0], "eggspin: --seconds goes with --headless (the bot plays --rounds)");
    EXPECT_EQ(run.out, "");
}

// A bot that plays on the player's save keeps the save's own time: the next real start counts
// the time since then, and no simulated date is left in it.
TEST_F(Program, ABotOnARealSaveLeavesItsTimeAsItFoundIt) {
    ASSERT_EQ(test::RunProgram({kProgram, "--headless", "--seconds", "1", "--profile-dir", dir.string()}, env,
                               std::chrono::seconds(60))
                  .exitCode,
              0);
    MemoryLog log;
    // Opens the store anew on each call, so both readings come from what is on disk. The -1 stands
    // for a missing key, and the check that the first reading is above zero makes sure that two
    // missing keys cannot compare as equal.
    const auto savedTime = [&] {
        auto store = ReadProfileStore(dir, log);
        return std::pair{store->GetLong(ProfileKeys::SystemTime, -1), store->GetLong(ProfileKeys::FurthestTime, -1)};
    };
    const auto before = savedTime();
    ASSERT_GT(before.first, 0);
    const auto run = test::RunProgram(
        {kProgram, "--headless", "--bot", "--rounds", "3", "--seed", "2", "--profile-dir", dir.string()}, env,
        std::chrono::seconds(120));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Both times must match exactly, although the bot has played three rounds in between.
    EXPECT_EQ(savedTime(), before);
}

// The whole program with the largest round count: it plays on until stopped (the sanitizer
// build aborts at once on an overflow in the run's own arithmetic).
TEST_F(Program, ABotAskedForTheMostRoundsPlaysOnUntilStopped) {
    const auto run =
        test::RunProgram({kProgram, "--headless", "--bot", "--rounds", "2147483647", "--profile-dir", dir.string()},
                         env, std::chrono::seconds(4));
    // Here running out of the four seconds is the wanted result: a program that ended by itself
    // either gave up or took the count for something smaller.
    EXPECT_TRUE(run.timedOut) << "ended with " << run.exitCode << ": " << run.err;
    // The undefined-behaviour sanitizer begins its reports with these words, so this also catches
    // an overflow that was printed without ending the run.
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
}

// A save carried to another profile: the same progress there; a bad file or a profile in play
// changes nothing, and says why.
TEST_F(Program, AnExportedSaveImportsElsewhereAndABadOneChangesNothing) {
    // The arguments are taken by value, so the program's path can be put in front without changing
    // the caller's list.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), kProgram);
        return test::RunProgram(args, env, std::chrono::seconds(60));
    };
    const std::string from = (dir / "from").string(), to = (dir / "to").string(), file = (dir / "save.txt").string();
    ASSERT_EQ(run({"--headless", "--seconds", "2", "--profile-dir", from}).exitCode, 0);
    ASSERT_EQ(run({"--export-save", file, "--profile-dir", from}).exitCode, 0);
    {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both texts are 15 characters long, so only the amount changes. If the export lacks the
        // first one, replace throws and the test fails here instead of importing an unedited file.
        text.replace(text.find("PlayerCoin=1000"), 15, "PlayerCoin=4321");
        // Closed at the end of the statement, so the import below reads the finished file.
        std::ofstream(file, std::ios::trunc) << text;
    }
    const auto imported = run({"--import-save", file, "--profile-dir", to});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // Kept as the reference for the refused import further down. The newline in the check makes
    // sure that 4321 is the whole number and not the start of a longer one.
    const std::string loaded = run({"--print-profile", "--profile-dir", to}).out;
    EXPECT_NE(loaded.find("PlayerCoin=4321\n"), std::string::npos) << loaded;

    const std::string bad = (dir / "bad.txt").string();
    // The header line is in order, so it is the amount that gets refused: 99999999999 is above the
    // limit of 99999999.
    std::ofstream(bad) << "eggspin save 1\nPlayerCoin=99999999999\n";
    const auto refused = run({"--import-save", bad, "--profile-dir", to});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("was not imported: PlayerCoin is 99999999999, not a number from 0 to 99999999; the "
                               "profile is unchanged"),
              std::string::npos)
        << refused.err;
    // The countdown runs on between the two reads; everything else is as it was.
    const auto withoutCountdown = [](const std::string& text) {
        // Rebuilds the text without the line that starts with BingoTime=, so two readings taken at
        // different moments can be compared as a whole.
        std::string out;
        for (const std::string& line : lines(text))
            if (line.rfind("BingoTime=", 0) != 0) out += line + "\n";
        return out;
    };
    EXPECT_EQ(withoutCountdown(run({"--print-profile", "--profile-dir", to}).out), withoutCountdown(loaded));

    // The game plays on that profile: it keeps it.
    ProfileLock::Outcome outcome{};
    std::string why;
    // The lock lasts as long as this object, to the end of the test, so the program started below
    // finds the profile taken.
    const ProfileLock held = ProfileLock::Acquire(to, outcome, why);
    ASSERT_EQ(outcome, ProfileLock::Outcome::Held) << why;
    // The same file that was imported without trouble above, so only the held profile can be the
    // cause of this refusal.
    const auto busy = run({"--import-save", file, "--profile-dir", to});
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("(close the game first)"), std::string::npos) << busy.err;
}

}  // namespace
}  // namespace eggspin
