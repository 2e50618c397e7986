#pragma once
// The eggspin command line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eggspin {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool printProfile = false;
    bool headless = false;
    bool bot = false;
    std::optional<double> seconds;  // --seconds S (headless game time)
    std::optional<int> rounds;      // --rounds N (bot)
    std::optional<unsigned long long> seed;
    std::string profileDir;       // empty: the XDG data directory
    std::string report;           // --report FILE.json
    std::string landings;         // --landings physics|scripted
    std::string landingsCsv;      // --landings-csv FILE (bot)
    std::string strategy;         // --strategy NAME (bot)
    std::optional<int> jobs;      // --jobs N (bot)
    std::string fairness;         // --fairness FILE.csv (a landings file)
    std::string screenshot;       // --screenshot FILE.png
    std::string exportSave;       // --export-save FILE
    std::string importSave;       // --import-save FILE
    std::optional<double> after;  // --after SECONDS
    bool verbose = false;
    std::string error;  // set when the arguments are not understood

    // Game time a run may ask for (--seconds, --after): finite, from 0 to a day.
    static constexpr double kMaxSeconds = 86400;

    // One option as the help lists it; Parse knows exactly these.
    struct Option {
        std::string_view flag;
        std::string_view shortFlag;  // empty when there is none
        std::string_view value;      // empty for a switch
        std::string_view help;
    };
    static std::span<const Option> Options();

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace eggspin
