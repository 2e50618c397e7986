/*
 * Turns the argument strings into a CommandLine and builds the usage text from the same option
 * table. Parse looks each argument up in that table, takes the next one as its value when the
 * option has one, and converts it in the branch for that flag. It stops at the first bad argument.
 * Combinations are checked only after the last argument, so the options may come in any order.
 * Failures are reported through `error` alone, with the other fields holding whatever was read
 * until then, so a caller has to look at it first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/BotStrategy.h"

namespace eggspin {
namespace {

// Accepts the text only when the number fills all of it: "12x", " 12" and an empty string fail,
// and so does a value too large for T. After trailing characters `out` may already be changed, so
// callers use it only on success.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// A new entry also needs a branch in Parse, or the option is accepted and does nothing. The value
// text matters beyond the help: Parse refuses an empty value where it is DIR or starts with FILE.
const CommandLine::Option kOptions[] = {
    {"--profile-dir", "", "DIR",
     "where the save lives (default: $XDG_DATA_HOME/eggspin,\n"
     "else ~/.local/share/eggspin)"},
    {"--print-profile", "", "", "load the profile as the game does and print it"},
    {"--export-save", "", "FILE", "write the progress to FILE, to carry to another device"},
    {"--import-save", "", "FILE",
     "make the progress in FILE the profile's (the game must be\nclosed; a bad file changes nothing)"},
    {"--headless", "", "", "run the game without a window on a virtual clock"},
    {"--seconds", "", "S", "with --headless: run S seconds of game time (0 to 86400)"},
    {"--bot", "", "", "with --headless: a bot plays --rounds N rounds"},
    {"--rounds", "", "N", "with --bot: how many rounds (default 100)"},
    {"--seed", "", "K", "seed the game's random draws"},
    {"--landings", "", "MODE", "physics (default) or scripted landings"},
    {"--report", "", "FILE.json", "with --bot: write the report as JSON"},
    {"--landings-csv", "", "FILE", "with --bot: write one line per landed ball"},
    {"--strategy", "", "NAME", "with --bot: how it stakes ({strategies})"},
    {"--jobs", "", "N", "with --bot: play the rounds on N processes (1 to 256),\nmerging the reports"},
    {"--fairness", "", "FILE.csv",
     "run the fairness tests on a landings file (--landings-csv)\nand print them; exits 3 when one fails"},
    {"--screenshot", "", "FILE.png", "write one frame of the window and exit"},
    {"--after", "", "S", "with --screenshot: the frame after S seconds of game time\n(0 to 86400, default 0)"},
    {"--verbose", "-v", "", "print information lines of the log"},
    {"--version", "", "", "print the version"},
    {"--help", "-h", "", "print this help"},
};

// Matches whole arguments, so "--seconds=5" is unknown. Without the test for an empty shortFlag,
// an empty argument would match the first option that has no short form.
const CommandLine::Option* find(std::string_view arg) {
    for (const auto& o : kOptions)
        if (arg == o.flag || (!o.shortFlag.empty() && arg == o.shortFlag)) return &o;
    return nullptr;
}

// Seconds of game time: a finite number in [0, kMaxSeconds]; inf, nan and 1e308 are refused.
bool parseSeconds(const std::string& text, double& out) {
    // Parsed into a local, so `out` keeps its value when the number is refused. The finite check
    // is needed because from_chars reads "inf" and "nan" as doubles.
    double d = 0;
    if (!parseNumber(text, d) || !std::isfinite(d) || d < 0 || d > CommandLine::kMaxSeconds) return false;
    out = d;
    return true;
}

// Options that mean something only beside another one; the first one missing its partner.
std::string combinationError(const CommandLine& cl) {
    // This comes first so that the later checks need only look at `bot`: past this line a bot run
    // is known to be headless.
    if (cl.bot && !cl.headless) return "--bot goes with --headless";
    if (cl.seconds && (!cl.headless || cl.bot)) return "--seconds goes with --headless (the bot plays --rounds)";
    if (cl.rounds && !cl.bot) return "--rounds goes with --headless --bot";
    if (!cl.report.empty() && !cl.bot) return "--report goes with --headless --bot";
    if (!cl.landingsCsv.empty() && !cl.bot) return "--landings-csv goes with --headless --bot";
    if (!cl.strategy.empty() && !cl.bot) return "--strategy goes with --headless --bot";
    if (cl.jobs && !cl.bot) return "--jobs goes with --headless --bot";
    if (!cl.fairness.empty() && (cl.headless || !cl.screenshot.empty()))
        return "--fairness reads a landings file; it goes with no other mode";
    if (cl.after && cl.screenshot.empty()) return "--after goes with --screenshot";
    if (!cl.screenshot.empty() && cl.headless) return "--screenshot draws the window; it does not go with --headless";
    if (!cl.exportSave.empty() && !cl.importSave.empty()) return "--export-save and --import-save go one at a time";
    // An empty string means the combination is fine, and Parse stores it as `error` unchanged.
    return {};
}

}  // namespace

std::span<const CommandLine::Option> CommandLine::Options() { return kOptions; }

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const Option* option = find(args[i]);
        if (option == nullptr) {
            cl.error = "unknown option " + args[i];
            return cl;
        }
        const std::string_view flag = option->flag;
        std::string v;
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) {
                cl.error = std::string(flag) + " needs a value";
                return cl;
            }
            // The next argument is taken as it stands, even when it looks like an option:
            // "--report --bot" writes to a file named "--bot". Advancing `i` here keeps the loop
            // from reading the value as an option.
            v = args[++i];
            // An empty path would quietly mean "the default place" or "no file".
            const bool folder = option->value == "DIR";
            if (v.empty() && (folder || option->value.starts_with("FILE"))) {
                cl.error = std::string(flag) + " needs a " + (folder ? "folder" : "file name") + ", not an empty one";
                return cl;
            }
        }
        if (flag == "--help") {
            cl.help = true;
        } else if (flag == "--version") {
            cl.version = true;
        } else if (flag == "--print-profile") {
            cl.printProfile = true;
        } else if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--bot") {
            cl.bot = true;
        } else if (flag == "--verbose") {
            cl.verbose = true;
        } else if (flag == "--profile-dir") {
            cl.profileDir = v;
        } else if (flag == "--report") {
            cl.report = v;
        } else if (flag == "--landings") {
            cl.landings = v;
            // No return here: the check at the end of the loop body stops the parse, as it does
            // for --strategy.
            if (v != "physics" && v != "scripted") cl.error = "--landings is physics or scripted";
        } else if (flag == "--landings-csv") {
            cl.landingsCsv = v;
        } else if (flag == "--strategy") {
            cl.strategy = v;
            // An empty name is not Known, so an empty `strategy` after a good parse means the
            // option was not given.
            if (!BotStrategy::Known(v)) cl.error = "--strategy is one of " + BotStrategy::Names();
        } else if (flag == "--jobs") {
            int n = 0;
            if (!parseNumber(v, n) || n < 1 || n > 256) {
                cl.error = "--jobs needs a whole number from 1 to 256";
                return cl;
            }
            cl.jobs = n;
        } else if (flag == "--fairness") {
            cl.fairness = v;
        } else if (flag == "--screenshot") {
            cl.screenshot = v;
        } else if (flag == "--export-save") {
            cl.exportSave = v;
        } else if (flag == "--import-save") {
            cl.importSave = v;
        } else if (flag == "--seconds" || flag == "--after") {
            double d = 0;
            if (!parseSeconds(v, d)) {
                cl.error = std::string(flag) + " needs a number of seconds from 0 to 86400, not " + v;
                return cl;
            }
            (flag == "--seconds" ? cl.seconds : cl.after) = d;
        } else if (flag == "--rounds") {
            int n = 0;
            // from_chars reports overflow, so 2147483648 is refused rather than wrapped.
            if (!parseNumber(v, n) || n < 0) {
                cl.error = "--rounds needs a whole number from 0 to 2147483647";
                return cl;
            }
            cl.rounds = n;
        } else if (flag == "--seed") {
            unsigned long long s = 0;
            // Read as unsigned, so a minus sign is refused instead of turning into a huge seed.
            if (!parseNumber(v, s)) {
                cl.error = "--seed needs a whole number";
                return cl;
            }
            cl.seed = s;
        }
        if (!cl.error.empty()) return cl;
    }
    // --help and --version answer whatever else is given.
    if (!cl.help && !cl.version) cl.error = combinationError(cl);
    return cl;
}

std::string CommandLine::Usage() {
    std::string text =
        "Usage: eggspin [options]\n"
        "\n"
        "Plays Eggspin in a window. The save lives in the profile directory.\n"
        "Without a display, play headless: eggspin --headless --seconds 60\n"
        "\n"
        "Options:\n";
    // The column where the help texts start. Longer option text still gets one space before its
    // help.
    constexpr size_t kColumn = 26;
    for (const Option& o : kOptions) {
        std::string left = "  " + std::string(o.flag);
        if (!o.shortFlag.empty()) left += ", " + std::string(o.shortFlag);
        if (!o.value.empty()) left += " " + std::string(o.value);
        // "  --seed K" has 10 characters and is padded with 16 spaces to reach the column.
        left.resize(std::max(left.size() + 1, kColumn), ' ');
        // Continuation lines of the help text line up under its first line.
        std::string help;
        for (char ch : o.help) help += ch == '\n' ? "\n" + std::string(kColumn, ' ') : std::string(1, ch);
        // The table is constant and can't hold the joined strategy names, so they replace this
        // 12-character placeholder here.
        if (const size_t at = help.find("{strategies}"); at != std::string::npos)
            help.replace(at, 12, BotStrategy::Names());
        text += left + help + "\n";
    }
    return text;
}

}  // namespace eggspin
