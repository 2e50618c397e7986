/*
 * Turns the counts gathered over a run into return figures, writes them out as JSON and as a
 * readable summary, and carries them as line-based text that can be read back. Running sums per
 * game yield the error margins, and since they are plain sums, reports of separate runs can be
 * merged without their rounds. Deserialize must know the same keys and word order that Serialize
 * writes, so the two change together. Json and Summary only read the report and share the same
 * ratio helpers, so both show the same figures at different rounding.
 */
#include "app/BotReport.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace eggspin {
namespace {

// These names are the keys looked up in the report's maps, and their order is the order of output.
// A name without an entry in the maps does not fail; its figures print as zero.
const char* const kSideGames[] = {"bingoland", "sugoroku", "rockcrush", "colorblast"};
const char* const kChanceGames[] = {"levelup", "eggchance", "bingochance", "jackpot", "diamond"};

// Fixed-point text keeps small ratios out of exponent form: 0.00005 prints as 0.000050, where a
// plain stream would write 5e-05.
std::string fixed(double v, int digits = 6) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Round trips through text exactly.
std::string exact(double v) {
    // A double needs 17 significant digits to be told apart from its neighbours; the stream's
    // default of six would change the sums on each trip.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

void quoted(std::ostringstream& o, const std::string& s) {
    o << '"';
    for (char ch : s) {
        if (ch == '"' || ch == '\\') o << '\\';
        if (ch == '\n') {
            // The line break is written as backslash and n, and the raw character is skipped,
            // because a JSON string may not contain it.
            o << "\\n";
            continue;
        }
        o << ch;
    }
    o << '"';
}

// Keys are escaped but values are streamed bare, so the map's values must be numbers for the
// result to be JSON.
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

// Each sample becomes a [round, value] pair.
void series(std::ostringstream& o, const BoundedSeries& s) {
    o << "[";
    const auto& samples = s.Samples();
    for (size_t i = 0; i < samples.size(); ++i)
        o << (i ? ", " : "") << "[" << samples[i].first << ", " << samples[i].second << "]";
    o << "]";
}

// Reads a missing key as 0 without inserting it, which the const maps would not allow through
// operator[].
int64_t at(const std::map<std::string, int64_t>& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? int64_t{0} : it->second;
}

// Gives 0 for a zero or negative divisor, so a report without rounds, stakes or entries prints 0
// instead of inf or nan, which JSON cannot hold.
double per(double a, double b) { return b > 0 ? a / b : 0.0; }

// Text without spaces or line breaks survives the line format as one word.
std::string word(const std::string& s) {
    // Spaces and line breaks are swapped for control characters, and empty text becomes a marker
    // of its own. Without the marker, reading with >> would skip the gap and take the next field
    // in its place.
    std::string out;
    for (char ch : s) out += (ch == ' ' ? '\x1f' : ch == '\n' ? '\x1e' : ch);
    return out.empty() ? std::string("\x1d") : out;
}

// Undoes word(). The marker for empty text counts only when it is the whole string.
std::string unword(const std::string& s) {
    if (s == "\x1d") return {};
    std::string out;
    for (char ch : s) out += (ch == '\x1f' ? ' ' : ch == '\x1e' ? '\n' : ch);
    return out;
}

}  // namespace

// Keeps just the count, sums, squares and cross product, so memory does not grow with the rounds
// and two sets combine by addition.
void RatioStats::Add(double x, double y) {
    ++n;
    sx += x;
    sy += y;
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
}

void RatioStats::Merge(const RatioStats& o) {
    n += o.n;
    sx += o.sx;
    sy += o.sy;
    sxx += o.sxx;
    syy += o.syy;
    sxy += o.sxy;
}

// Half the width of the 95 % interval around the ratio, in the ratio's own unit. Fewer than two
// rounds or no positive y sum gives 0, which here means no estimate rather than a certain one; the
// guard also protects the divisions by n - 1 and by the mean of y.
double RatioStats::HalfWidth95() const {
    if (n < 2 || sy <= 0) return 0;
    // The ratio's delta-method variance: the spread of x - R y over the rounds.
    const double r = Ratio();
    const double nd = static_cast<double>(n);
    // This is the sum of (x - r y) squared, multiplied out so that the stored sums suffice. For
    // the rounds (0, 10) and (20, 10) with r = 1 it is (400 - 400 + 200) / 1 = 200, and the half
    // width is 1.96 * sqrt(200 / 2) / 10 = 1.96.
    const double residual = (sxx - 2 * r * sxy + r * r * syy) / (nd - 1);
    const double meanY = sy / nd;
    // Rounding can push a residual that should be zero slightly below it, and the square root
    // would then be nan, hence the max.
    return 1.96 * std::sqrt(std::max(residual, 0.0) / nd) / meanY;
}

// Takes every stride_-th value offered, starting with the first. The counter advances for skipped
// values too, since it sets which offer is kept next.
void BoundedSeries::Add(int round, int64_t value) {
    if (seen_++ % stride_ != 0) return;
    samples_.emplace_back(round, value);
    if (samples_.size() < kCapacity) return;
    // Full: keep every other sample and sample half as often from now on.
    size_t kept = 0;
    // Compacts in place, keeping the even positions. With a capacity of 4, offers 0, 1, 2, 3
    // shrink to 0 and 2, the stride becomes 2, and the next one kept is offer 4, so the spacing
    // stays even.
    for (size_t i = 0; i < samples_.size(); i += 2) samples_[kept++] = samples_[i];
    samples_.resize(kept);
    stride_ *= 2;
}

// Restores a saved series. Stride and seen have to come from the same series as the samples, or
// later Adds fall out of step; stride must be at least 1 because Add takes a remainder by it.
void BoundedSeries::Set(std::vector<std::pair<int, int64_t>> samples, int stride, int seen) {
    samples_ = std::move(samples);
    stride_ = stride;
    seen_ = seen;
}

// The count goes on after the list is full, so violationCount may be larger than the number of
// stored texts.
void BotReport::AddViolation(std::string what) {
    ++violationCount;
    if (violations.size() < kMaxViolations) violations.push_back(std::move(what));
}

// A game with an entry in staked is measured against its own stakes, any other against the stakes
// of all games. 90 coins returned on 100 staked give 0.9; 50 coins from a game without stakes,
// with 1000 staked in total, give 0.05.
double BotReport::Rtp(const std::string& game) const {
    const double out = static_cast<double>(at(returned, game));
    auto st = staked.find(game);
    if (st != staked.end()) return per(out, static_cast<double>(st->second));
    return per(out, static_cast<double>(totalStaked));
}

double BotReport::Rtp95(const std::string& game) const {
    auto it = perRound.find(game);
    return it == perRound.end() ? 0.0 : it->second.HalfWidth95();
}

// Adds the other report's counts to this one. Seed, build details, strategy, profile and the two
// series are left as they are here, so those describe the report merged into.
void BotReport::Merge(const BotReport& o) {
    rounds += o.rounds;
    roundsAsked += o.roundsAsked;
    jobs += o.jobs;
    for (const auto& [k, v] : o.entered) entered[k] += v;
    for (const auto& [k, v] : o.staked) staked[k] += v;
    for (const auto& [k, v] : o.returned) returned[k] += v;
    for (const auto& [k, v] : o.eggsWon) eggsWon[k] += v;
    for (const auto& [source, kinds] : o.eggsBySource)
        for (const auto& [k, v] : kinds) eggsBySource[source][k] += v;
    for (const auto& [k, v] : o.perRound) perRound[k].Merge(v);
    totalStaked += o.totalStaked;
    videosWatched += o.videosWatched;
    // A negative value means no broke round was recorded. The first report that has one wins, not
    // the smallest number, so the order of merging matters; the same holds for stuck below.
    if (firstBrokeRound < 0 && o.firstBrokeRound >= 0) firstBrokeRound = o.firstBrokeRound;
    brokeRounds += o.brokeRounds;
    for (const auto& v : o.violations)
        if (violations.size() < kMaxViolations) violations.push_back(v);
    // Adds the full count even where the texts above no longer fit.
    violationCount += o.violationCount;
    if (stuck.empty()) stuck = o.stuck;
}

std::string BotReport::Json() const {
    std::ostringstream o;
    o << "{\n  \"seed\": " << seed << ",\n  \"rounds\": " << rounds << ",\n  \"rounds_asked\": " << roundsAsked
      << ",\n  \"build\": {\"commit\": ";
    quoted(o, commit);
    o << ", \"build_type\": ";
    quoted(o, buildType);
    o << ", \"physics_library\": ";
    quoted(o, physicsVersion);
    o << "},\n  \"landing_source\": ";
    quoted(o, landingSource);
    o << ",\n  \"strategy\": ";
    quoted(o, strategy);
    o << ",\n  \"jobs\": " << jobs << ",\n  \"profile\": ";
    object(o, profile);
    o << ",\n  \"entered\": ";
    object(o, entered);
    o << ",\n  \"rtp\": {";
    bool first = true;
    for (const char* g : kSideGames) {
        o << (first ? "" : ", ") << "\"" << g << "\": " << fixed(Rtp(g));
        first = false;
    }
    // No first flag is needed here: the side games have already been written, so each entry starts
    // with a comma.
    for (const char* g : kChanceGames) o << ", \"" << g << "\": " << fixed(Rtp(g));
    o << "},\n  \"rtp_ci95\": {";
    first = true;
    for (const char* g : kSideGames) {
        o << (first ? "" : ", ") << "\"" << g << "\": " << fixed(Rtp95(g));
        first = false;
    }
    for (const char* g : kChanceGames) o << ", \"" << g << "\": " << fixed(Rtp95(g));
    o << "},\n  \"chance_games\": {";
    first = true;
    for (const char* g : kChanceGames) {
        // 30 entries in 200 rounds give 15.000 per 100 rounds; if they returned 600 coins, that is
        // 20.000 coins per entry.
        const double entries = static_cast<double>(at(entered, g));
        o << (first ? "" : ", ") << "\"" << g
          << "\": {\"entries_per_100_rounds\": " << fixed(per(entries * 100, rounds), 3)
          << ", \"coins_per_entry\": " << fixed(per(static_cast<double>(at(returned, g)), entries), 3) << "}";
        first = false;
    }
    // Coins from ads sit in returned under their own key, which is in neither game list, so they
    // do not raise any game's return.
    const double adCoins = static_cast<double>(at(returned, "ads"));
    o << "},\n  \"ads\": {\"videos\": " << videosWatched
      << ", \"videos_per_round\": " << fixed(per(static_cast<double>(videosWatched), rounds), 4)
      << ", \"coins\": " << at(returned, "ads") << ", \"coins_per_round\": " << fixed(per(adCoins, rounds), 3)
      << ", \"of_stakes\": " << fixed(per(adCoins, static_cast<double>(totalStaked))) << "},\n  \"broke\": "
      << "{\"first_broke_round\": " << firstBrokeRound << ", \"rounds_broke\": " << brokeRounds
      << ", \"share_broke\": " << fixed(per(brokeRounds, rounds + brokeRounds), 4) << "},\n  \"staked\": ";
    object(o, staked);
    o << ",\n  \"returned\": ";
    object(o, returned);
    o << ",\n  \"eggs_won\": ";
    object(o, eggsWon);
    o << ",\n  \"eggs_by_source\": {";
    first = true;
    for (const auto& [source, kinds] : eggsBySource) {
        o << (first ? "" : ", ");
        quoted(o, source);
        o << ": ";
        object(o, kinds);
        first = false;
    }
    o << "},\n  \"coins_over_time\": ";
    series(o, coinsOverTime);
    o << ",\n  \"diamonds_over_time\": ";
    series(o, diamondsOverTime);
    o << ",\n  \"violation_count\": " << violationCount << ",\n  \"violations\": [";
    for (size_t i = 0; i < violations.size(); ++i) {
        o << (i ? ", " : "");
        quoted(o, violations[i]);
    }
    o << "],\n  \"stuck\": ";
    quoted(o, stuck);
    o << "\n}\n";
    return o.str();
}

std::string BotReport::Summary() const {
    std::ostringstream o;
    o << "Bot played " << rounds << " of " << roundsAsked << " rounds (seed " << seed << ", " << strategy
      << " strategy, " << landingSource << " landings" << (jobs > 1 ? ", " + std::to_string(jobs) + " jobs" : "")
      << ").\n";
    o << "Build " << commit << " (" << buildType << "), physics library " << physicsVersion << ".\n";
    // The stored level counts from zero, so a profile value of 0 shows as level 1.
    o << "Coins " << at(profile, "PlayerCoin") << ", diamonds " << at(profile, "PlayerDiamond") << ", level "
      << at(profile, "PlayerLevel") + 1 << ".\n";
    const auto& coins = coinsOverTime.Samples();
    if (!coins.empty()) {
        o << "Coins over time:";
        // Thins the line to between 10 and 19 points once there are more than ten: 25 samples give
        // a step of 2 and 13 points. Each prints as coins@round.
        const size_t step = coins.size() > 10 ? coins.size() / 10 : 1;
        for (size_t i = 0; i < coins.size(); i += step) o << " " << coins[i].second << "@" << coins[i].first;
        o << "\n";
    }
    // Broke starts are not part of rounds, so the share is taken of both together: 5 broke and 95
    // played make 5.00 %.
    o << "Broke: first after " << firstBrokeRound << " rounds, " << brokeRounds << " times in all ("
      << fixed(per(brokeRounds, rounds + brokeRounds) * 100, 2) << " % of round starts).\n";
    o << "Eggs won:";
    if (eggsWon.empty()) o << " none";
    for (const auto& [k, v] : eggsWon) o << " " << k << " x" << v;
    o << "\n";
    for (const auto& [source, kinds] : eggsBySource) {
        o << "  from " << source << ":";
        for (const auto& [k, v] : kinds) o << " " << k << " x" << v;
        o << "\n";
    }
    o << "Return to player with its 95 % interval (side games: of their stakes; chance games: of all stakes):\n";
    for (const char* g : kSideGames)
        o << "  " << g << " " << fixed(Rtp(g) * 100, 2) << " % +- " << fixed(Rtp95(g) * 100, 2) << "\n";
    for (const char* g : kChanceGames) {
        const double entries = static_cast<double>(at(entered, g));
        o << "  " << g << " " << fixed(Rtp(g) * 100, 2) << " % +- " << fixed(Rtp95(g) * 100, 2) << "; "
          << fixed(per(entries * 100, rounds), 2) << " entries per 100 rounds, "
          << fixed(per(static_cast<double>(at(returned, g)), entries), 1) << " coins per entry\n";
    }
    o << "Ad subsidy (apart from the game's return): " << videosWatched << " videos ("
      << fixed(per(static_cast<double>(videosWatched), rounds), 3) << " a round), " << at(returned, "ads") << " coins ("
      << fixed(per(static_cast<double>(at(returned, "ads")), static_cast<double>(totalStaked)) * 100, 2)
      << " % of stakes).\n";
    if (violationCount > 0) {
        o << violationCount << " broken invariant(s):\n";
        for (const auto& v : violations) o << "  " << v << "\n";
    }
    if (!stuck.empty()) o << "Stuck: " << stuck << "\n";
    return o.str();
}

// One record per line, with the key as first word and fields parted by single spaces. Free text
// goes through word() so that it stays one field.
std::string BotReport::Serialize() const {
    std::ostringstream o;
    o << "seed " << seed << "\nrounds " << rounds << "\nasked " << roundsAsked << "\njobs " << jobs << "\ncommit "
      << word(commit) << "\nbuild " << word(buildType) << "\nphysics " << word(physicsVersion) << "\nlandings "
      << word(landingSource) << "\nstrategy " << word(strategy) << "\nstaked_total " << totalStaked << "\nvideos "
      << videosWatched << "\nfirst_broke " << firstBrokeRound << "\nbroke " << brokeRounds << "\nviolation_count "
      << violationCount << "\nstuck " << word(stuck) << "\n";
    // A line names the map, then the key, then the value, as in "map staked bingoland 120".
    auto map = [&](const char* name, const std::map<std::string, int64_t>& m) {
        for (const auto& [k, v] : m) o << "map " << name << " " << word(k) << " " << v << "\n";
    };
    map("profile", profile);
    map("entered", entered);
    map("staked", staked);
    map("returned", returned);
    map("eggs", eggsWon);
    for (const auto& [source, kinds] : eggsBySource)
        for (const auto& [k, v] : kinds) o << "egg " << word(source) << " " << word(k) << " " << v << "\n";
    for (const auto& [k, s] : perRound)
        o << "stats " << word(k) << " " << s.n << " " << exact(s.sx) << " " << exact(s.sy) << " " << exact(s.sxx) << " "
          << exact(s.syy) << " " << exact(s.sxy) << "\n";
    // Pointers in the pairs avoid copying both series. Stride and seen go ahead of the samples so
    // that a restored series goes on sampling at the same pace.
    for (const auto& [name, s] : {std::pair{"coins", &coinsOverTime}, std::pair{"diamonds", &diamondsOverTime}}) {
        o << "series " << name << " " << s->Stride() << " " << s->Seen();
        for (const auto& [r, v] : s->Samples()) o << " " << r << " " << v;
        o << "\n";
    }
    for (const auto& v : violations) o << "violation " << word(v) << "\n";
    return o.str();
}

// Reads lines in any order; a key it does not know is passed over, and a field whose line is
// absent keeps its default.
BotReport BotReport::Deserialize(const std::string& text) {
    BotReport r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string key, a, b;
        l >> key;
        // Text fields are read inside the condition, so a line without its word matches nothing
        // and changes nothing. Violations are appended directly rather than through AddViolation,
        // which would count them again on top of violation_count.
        if (key == "seed")
            l >> r.seed;
        else if (key == "rounds")
            l >> r.rounds;
        else if (key == "asked")
            l >> r.roundsAsked;
        else if (key == "jobs")
            l >> r.jobs;
        else if (key == "commit" && l >> a)
            r.commit = unword(a);
        else if (key == "build" && l >> a)
            r.buildType = unword(a);
        else if (key == "physics" && l >> a)
            r.physicsVersion = unword(a);
        else if (key == "landings" && l >> a)
            r.landingSource = unword(a);
        else if (key == "strategy" && l >> a)
            r.strategy = unword(a);
        else if (key == "staked_total")
            l >> r.totalStaked;
        else if (key == "videos")
            l >> r.videosWatched;
        else if (key == "first_broke")
            l >> r.firstBrokeRound;
        else if (key == "broke")
            l >> r.brokeRounds;
        else if (key == "violation_count")
            l >> r.violationCount;
        else if (key == "stuck" && l >> a)
            r.stuck = unword(a);
        else if (key == "violation" && l >> a)
            r.violations.push_back(unword(a));
        else if (key == "map") {
            int64_t v = 0;
            if (!(l >> a >> b >> v)) continue;
            // An unknown map name yields a null pointer and the line is dropped.
            std::map<std::string, int64_t>* m = a == "profile"    ? &r.profile
                                                : a == "entered"  ? &r.entered
                                                : a == "staked"   ? &r.staked
                                                : a == "returned" ? &r.returned
                                                : a == "eggs"     ? &r.eggsWon
                                                                  : nullptr;
            if (m) (*m)[unword(b)] = v;
        } else if (key == "egg") {
            int64_t v = 0;
            if (l >> a >> b >> v) r.eggsBySource[unword(a)][unword(b)] = v;
        } else if (key == "stats") {
            RatioStats s;
            // Stored only if all seven fields parse, so a cut line cannot leave half-filled sums.
            if (l >> a >> s.n >> s.sx >> s.sy >> s.sxx >> s.syy >> s.sxy) r.perRound[unword(a)] = s;
        } else if (key == "series") {
            int stride = 1, seen = 0;
            if (!(l >> a >> stride >> seen)) continue;
            // Samples are read in pairs up to the end of the line; a round without its value is
            // dropped.
            std::vector<std::pair<int, int64_t>> samples;
            int round = 0;
            int64_t value = 0;
            while (l >> round >> value) samples.emplace_back(round, value);
            (a == "coins" ? r.coinsOverTime : r.diamondsOverTime).Set(std::move(samples), stride, seen);
        }
    }
    return r;
}

}  // namespace eggspin
