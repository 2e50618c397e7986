#pragma once
// The fairness tests a gaming lab runs on a landings file (the bot's
// --landings-csv): chi-square tests with p-values, the hit rates of the
// predictors a player could try with 95 % intervals, and the egg chance's
// jackpot rate for adjacent and spread picks. A test passes at p >= 0.001.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace eggspin {

struct LandingRow {
    int32_t round = 0, ball = 0, number = 0;
    std::string game;
    int32_t launchPoint = 0;
    double diskAngle = 0;
    int32_t direction = 1;
    int32_t putBack = 0;
    int32_t pocket = 0;  // the pocket drawn at launch (0: not in the file)
    // The pockets the draw passed over (bit n - 1 for pocket n); `heldKnown` is false for files
    // written before it was recorded: then the pockets of the balls landed before it are taken.
    uint32_t held = 0;
    bool heldKnown = false;
};

struct FairnessTest {
    std::string name;
    double statistic = 0;
    int dof = 0;
    double p = 1;
    size_t samples = 0;
    bool Passed() const { return p >= 0.001; }
};

struct HitRate {
    std::string name;
    size_t tries = 0, hits = 0;
    double chance = 0.04;  // the rate a fair table gives this predictor's guesses
    double Rate() const { return tries ? static_cast<double>(hits) / static_cast<double>(tries) : 0; }
    double Low() const;   // 95 % Wilson interval
    double High() const;
    bool Passed() const { return tries == 0 || (Low() <= chance && chance <= High()); }
};

// How many balls of one kind landed in the pocket drawn for them.
struct PocketHits {
    std::string name;
    size_t balls = 0, inDrawnPocket = 0;
};

struct FairnessReport {
    size_t landings = 0, rounds = 0;
    std::vector<PocketHits> drawnPockets;  // by game, and by ball in the normal game
    std::vector<FairnessTest> tests;
    std::vector<HitRate> predictors;
    HitRate adjacentJackpot, spreadJackpot;  // egg chance, first 13 balls
    std::vector<std::string> errors;         // lines that could not be read

    bool Passed() const;
    std::string Text() const;
};

// Reads a landings file; a line that does not parse is listed in `errors` and skipped.
std::vector<LandingRow> ReadLandings(std::istream& in, std::vector<std::string>& errors);
FairnessReport TestFairness(const std::vector<LandingRow>& rows);

}  // namespace eggspin
