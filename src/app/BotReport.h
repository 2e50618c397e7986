#pragma once
// What a bot run measured: written as a human summary and as JSON. Every record
// stays bounded however many rounds are played, and reports of runs with
// different seeds merge into one (the simulator's parallel jobs).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eggspin {

// Sums over rounds of a return x against a stake y: the return to player
// sum(x) / sum(y) and its 95 % confidence interval (rounds taken as independent).
struct RatioStats {
    int64_t n = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;

    void Add(double x, double y);
    void Merge(const RatioStats& other);
    double Ratio() const { return sy > 0 ? sx / sy : 0.0; }
    // Half the width of the interval (0 with fewer than two rounds).
    double HalfWidth95() const;
};

// A time series thinned as it grows: at most kCapacity samples, evenly spaced.
class BoundedSeries {
public:
    static constexpr size_t kCapacity = 256;
    void Add(int round, int64_t value);
    const std::vector<std::pair<int, int64_t>>& Samples() const { return samples_; }
    void Set(std::vector<std::pair<int, int64_t>> samples, int stride, int seen);
    int Stride() const { return stride_; }
    int Seen() const { return seen_; }

private:
    std::vector<std::pair<int, int64_t>> samples_;
    int stride_ = 1;  // one sample every `stride_` additions
    int seen_ = 0;
};

struct BotReport {
    static constexpr size_t kMaxViolations = 100;

    uint64_t seed = 0;
    int rounds = 0;  // played
    int roundsAsked = 0;
    int jobs = 1;
    std::string commit, buildType, physicsVersion, landingSource, strategy;
    std::map<std::string, int64_t> profile;   // preference key -> final value (of the first job)
    std::map<std::string, int64_t> entered;   // chance game -> times entered
    std::map<std::string, int64_t> staked;    // side game -> coins staked
    std::map<std::string, int64_t> returned;  // side game, chance game or "ads" -> coins paid out
    std::map<std::string, int64_t> eggsWon;   // egg sprite name -> count
    std::map<std::string, std::map<std::string, int64_t>> eggsBySource;  // source -> egg sprite name -> count
    std::map<std::string, RatioStats> perRound;  // side or chance game -> (return, stake) of each round
    BoundedSeries coinsOverTime;                 // (round, coins)
    BoundedSeries diamondsOverTime;              // (round, diamonds)
    int64_t totalStaked = 0;
    int64_t videosWatched = 0;            // rewarded videos watched to the end
    int firstBrokeRound = -1;             // rounds played when first out of coins (-1: never)
    int brokeRounds = 0;                  // rounds at whose start the player was out of coins
    std::vector<std::string> violations;  // broken invariants, the first kMaxViolations
    int64_t violationCount = 0;
    std::string stuck;  // what the watchdog saw, when the bot got stuck

    void AddViolation(std::string what);
    // Return to player of a side game (its payout over its stakes) or of a chance
    // game (its payout over all stakes).
    double Rtp(const std::string& game) const;
    double Rtp95(const std::string& game) const;  // half width of the 95 % interval
    // Folds the report of another job in (its profile and series are not kept).
    void Merge(const BotReport& other);
    std::string Json() const;
    std::string Summary() const;
    // A lossless line format for handing a job's report to the merging process.
    std::string Serialize() const;
    static BotReport Deserialize(const std::string& text);
};

}  // namespace eggspin
