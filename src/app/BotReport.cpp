/*
 * Turns the tallies of a bot run into JSON for programs and a short text for people. Both take
 * their return figures from Rtp and walk the same two fixed lists of games, so a game that was
 * never played still appears, with 0. Neither changes the report.
 */
#include "app/BotReport.h"

#include <cstdio>
#include <sstream>

namespace eggspin {
namespace {

// These must be the keys the bot books under. A key missing from both lists gets no return figure,
// though its coins still show in the JSON's "returned" object.
const char* const kSideGames[] = {"bingoland", "sugoroku", "rockcrush", "colorblast"};
const char* const kChanceGames[] = {"levelup", "eggchance", "bingochance", "jackpot", "diamond", "ads"};

// Gives six decimals whatever the size, where a stream's default would keep six significant digits
// and could switch to an exponent.
std::string fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

void quoted(std::ostringstream& o, const std::string& s) {
    o << '"';
    for (char ch : s) {
        if (ch == '"' || ch == '\\') o << '\\';
        o << ch;
    }
    o << '"';
}

// Needs string keys and values that a stream can print as JSON numbers. std::map iterates in key
// order, so equal reports give equal text; an empty map gives {}.
template <class Map>
void object(std::ostringstream& o, const Map& m) {
    o << "{";
    bool first = true;
    for (const auto& [k, v] : m) {
        o << (first ? "" : ", ");
        quoted(o, k);
        o << ": " << v;
        first = false;
    }
    o << "}";
}

}  // namespace

double BotReport::Rtp(const std::string& game) const {
    auto paid = returned.find(game);
    const double out = paid == returned.end() ? 0.0 : static_cast<double>(paid->second);
    auto st = staked.find(game);
    // Presence in staked, not the name, picks the divisor. Bet enters all four side games even at
    // stake 0, so an unstaked one gives 0 here instead of being measured against all stakes.
    // Sugoroku with 150 back on 200 gives 0.75; a jackpot return of 50 on 1000 staked in total
    // gives 0.05.
    if (st != staked.end()) return st->second > 0 ? out / static_cast<double>(st->second) : 0.0;
    return totalStaked > 0 ? out / static_cast<double>(totalStaked) : 0.0;
}

std::string BotReport::Json() const {
    std::ostringstream o;
    o << "{\n  \"seed\": " << seed << ",\n  \"rounds\": " << rounds << ",\n  \"profile\": ";
    object(o, profile);
    o << ",\n  \"entered\": ";
    object(o, entered);
    o << ",\n  \"rtp\": {";
    bool first = true;
    for (const char* g : kSideGames) {
        o << (first ? "" : ", ") << "\"" << g << "\": " << fixed(Rtp(g));
        first = false;
    }
    for (const char* g : kChanceGames) o << ", \"" << g << "\": " << fixed(Rtp(g));
    o << "},\n  \"staked\": ";
    object(o, staked);
    o << ",\n  \"returned\": ";
    object(o, returned);
    o << ",\n  \"eggs_won\": ";
    object(o, eggsWon);
    o << ",\n  \"coins_over_time\": [";
    for (size_t i = 0; i < coinsOverTime.size(); ++i)
        o << (i ? ", " : "") << "[" << coinsOverTime[i].first << ", " << coinsOverTime[i].second << "]";
    o << "],\n  \"diamonds_over_time\": [";
    for (size_t i = 0; i < diamondsOverTime.size(); ++i)
        o << (i ? ", " : "") << "[" << diamondsOverTime[i].first << ", " << diamondsOverTime[i].second << "]";
    o << "],\n  \"violations\": [";
    for (size_t i = 0; i < violations.size(); ++i) {
        o << (i ? ", " : "");
        quoted(o, violations[i]);
    }
    o << "]\n}\n";
    return o.str();
}

std::string BotReport::Summary() const {
    std::ostringstream o;
    o << "Bot played " << rounds << " rounds (seed " << seed << ").\n";
    // Looks up without inserting, which operator[] can't do on a const map; a missing key reads as
    // 0.
    auto at = [&](const std::map<std::string, int64_t>& m, const char* k) {
        auto it = m.find(k);
        return it == m.end() ? int64_t{0} : it->second;
    };
    o << "Coins " << at(profile, "PlayerCoin") << ", diamonds " << at(profile, "PlayerDiamond") << ", level "
      << at(profile, "PlayerLevel") + 1 << ".\n";
    if (!coinsOverTime.empty()) {
        o << "Coins over time:";
        // Thins long runs: 25 samples give step 2 and 13 printed values. The division rounds down,
        // so up to 19 values can appear.
        const size_t step = coinsOverTime.size() > 10 ? coinsOverTime.size() / 10 : 1;
        for (size_t i = 0; i < coinsOverTime.size(); i += step)
            o << " " << coinsOverTime[i].second << "@" << coinsOverTime[i].first;
        o << "\n";
    }
    o << "Chance games entered:";
    for (const auto& [k, v] : entered) o << " " << k << " " << v;
    o << "\nEggs won:";
    if (eggsWon.empty()) o << " none";
    for (const auto& [k, v] : eggsWon) o << " " << k << " x" << v;
    o << "\nReturn to player (side games: of their stakes; chance games: of all stakes):\n";
    // Cuts the text instead of rounding it: 0.954321 becomes "95.432100", then "95.432".
    for (const char* g : kSideGames) o << "  " << g << " " << fixed(Rtp(g) * 100).substr(0, 6) << " %\n";
    for (const char* g : kChanceGames) o << "  " << g << " " << fixed(Rtp(g) * 100).substr(0, 6) << " %\n";
    if (!violations.empty()) {
        o << violations.size() << " broken invariant(s):\n";
        for (const auto& v : violations) o << "  " << v << "\n";
    }
    return o.str();
}

}  // namespace eggspin
