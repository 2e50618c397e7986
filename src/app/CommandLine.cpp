#include "app/CommandLine.h"

#include <charconv>

#include "app/BotStrategy.h"

namespace eggspin {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                cl.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--print-profile") {
            cl.printProfile = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--bot") {
            cl.bot = true;
        } else if (a == "--verbose" || a == "-v") {
            cl.verbose = true;
        } else if (a == "--profile-dir") {
            if (!value(cl.profileDir)) break;
        } else if (a == "--report") {
            if (!value(cl.report)) break;
        } else if (a == "--landings") {
            if (!value(cl.landings)) break;
            if (cl.landings != "physics" && cl.landings != "scripted") cl.error = "--landings is physics or scripted";
        } else if (a == "--landings-csv") {
            if (!value(cl.landingsCsv)) break;
        } else if (a == "--strategy") {
            if (!value(cl.strategy)) break;
            if (!BotStrategy::Known(cl.strategy)) {
                cl.error = "--strategy is one of " + BotStrategy::Names();
                break;
            }
        } else if (a == "--jobs") {
            if (!value(v)) break;
            int n = 0;
            if (!parseNumber(v, n) || n < 1 || n > 256) {
                cl.error = "--jobs needs a whole number from 1 to 256";
                break;
            }
            cl.jobs = n;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) break;
        } else if (a == "--seconds" || a == "--after") {
            if (!value(v)) break;
            double d = 0;
            if (!parseNumber(v, d) || d < 0) {
                cl.error = a + " needs a number of seconds";
                break;
            }
            (a == "--seconds" ? cl.seconds : cl.after) = d;
        } else if (a == "--rounds") {
            if (!value(v)) break;
            int n = 0;
            if (!parseNumber(v, n) || n < 0) {
                cl.error = "--rounds needs a whole number";
                break;
            }
            cl.rounds = n;
        } else if (a == "--seed") {
            if (!value(v)) break;
            unsigned long long s = 0;
            if (!parseNumber(v, s)) {
                cl.error = "--seed needs a whole number";
                break;
            }
            cl.seed = s;
        } else {
            cl.error = "unknown option " + a;
            break;
        }
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "Usage: eggspin [options]\n"
           "\n"
           "Plays Eggspin in a window. The save lives in the profile directory.\n"
           "\n"
           "Options:\n"
           "  --profile-dir DIR       where the save lives (default: $XDG_DATA_HOME/eggspin,\n"
           "                          else ~/.local/share/eggspin)\n"
           "  --print-profile         load the profile as the game does and print it\n"
           "  --headless              run the game without a window on a virtual clock\n"
           "  --seconds S             with --headless: run S seconds of game time\n"
           "  --bot --rounds N        with --headless: a bot plays N rounds\n"
           "  --seed K                seed the game's random draws\n"
           "  --landings MODE         physics (default) or scripted landings\n"
           "  --report FILE.json      with --bot: write the report as JSON\n"
           "  --landings-csv FILE     with --bot: write one line per landed ball\n"
           "  --strategy NAME         with --bot: how it stakes (" + BotStrategy::Names() + ")\n"
           "  --jobs N                with --bot: play the rounds on N threads, merging the reports\n"
           "  --screenshot FILE.png   write a frame after --after SECONDS of game time\n"
           "  --verbose               print information lines of the log\n"
           "  --version               print the version\n"
           "  --help                  print this help\n";
}

}  // namespace eggspin
