#include "table/BallCourse.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "table/BallAction.h"

namespace eggspin {
namespace {

constexpr float kRadians = 0.0174532925f;

// The roll after the carry, every 0.1 s: degrees on from where the carry ended, and the
// distance from the centre. Off the carry the ball runs out to the wall in 0.4 s, rides it
// slowing, and leaves it about 1.3 s before it drops onto its panel (medians of 199 balls
// that met no other ball; nine in ten stayed within about 5 degrees of these).
struct RollPlace {
    float degrees, radius;
};
constexpr RollPlace kRoll[] = {
    {0.0f, 6.21f}, {8.0f, 6.28f}, {14.9f, 6.45f}, {20.8f, 6.68f}, {25.9f, 6.94f}, {30.6f, 7.08f},
    {35.3f, 7.04f}, {39.9f, 7.04f}, {44.4f, 7.07f}, {48.6f, 7.08f}, {52.6f, 7.07f}, {56.6f, 7.07f},
    {60.4f, 7.07f}, {64.1f, 7.07f}, {67.7f, 7.07f}, {71.2f, 7.06f}, {74.6f, 7.06f}, {77.8f, 7.06f},
    {81.0f, 7.05f}, {84.1f, 7.05f}, {87.0f, 7.04f}, {89.9f, 7.03f}, {92.8f, 7.02f}, {95.5f, 7.00f},
    {98.1f, 6.98f}, {100.7f, 6.96f}, {103.1f, 6.92f}, {105.4f, 6.89f}, {107.5f, 6.86f}, {109.5f, 6.81f},
    {111.3f, 6.75f}, {112.8f, 6.68f}, {114.4f, 6.59f}, {115.7f, 6.50f}, {117.3f, 6.41f}, {118.5f, 6.29f},
    {119.8f, 6.17f}, {121.1f, 6.05f}, {122.3f, 5.91f}, {123.5f, 5.80f},
};
constexpr int kRollPlaces = static_cast<int>(sizeof kRoll / sizeof kRoll[0]);
constexpr float kRollEvery = 0.1f;

RollPlace rollAt(float seconds) {
    const float at = std::clamp(seconds / kRollEvery, 0.0f, static_cast<float>(kRollPlaces - 1));
    const int i = std::min(static_cast<int>(at), kRollPlaces - 2);
    const float f = at - static_cast<float>(i);
    return {kRoll[i].degrees + (kRoll[i + 1].degrees - kRoll[i].degrees) * f,
            kRoll[i].radius + (kRoll[i + 1].radius - kRoll[i].radius) * f};
}

// While carried the ball slides slowly down the track's slope, and its roll on the track
// holds it back a little against the turn it is given.
constexpr float kCarrySlide = 0.02f;  // units a second
constexpr float kCarryKept = 0.9895f;

// How far behind (or, a quarter of that, ahead of) its foreseen course a ball may be: a
// share of the time ahead, up to a second.
constexpr int kLateShare = 8;
constexpr int kMostLate = 25;

// The roll's parts: out to the wall, along it, and down into the pocket.
constexpr float kOffWallSeconds = 0.6f;
constexpr float kWallSeconds = 2.4f;

}  // namespace

float BallCourse::RollSeconds() { return kRollEvery * static_cast<float>(kRollPlaces - 1); }

void BallCourse::add(float degrees, float radius) {
    if (count_ < kPlaces) places_[size_t(count_++)] = {degrees, radius};
}

void BallCourse::addRoll(float carryEndDegrees, float fromSeconds, const Pocket& pocket) {
    // The ball is steered into its pocket as it rolls: what the roll would leave over is
    // made up along the way.
    const float seconds = static_cast<float>(count_) * kStep + RollSeconds() - fromSeconds;
    const float lands = carryEndDegrees + rollAt(RollSeconds()).degrees;
    const float steered = std::remainder(pocket.degrees + pocket.speed * seconds - lands, 360.0f);
    const float left = std::max(RollSeconds() - fromSeconds, kStep);
    for (float t = fromSeconds; t <= RollSeconds() && count_ < kPlaces; t += kStep) {
        const RollPlace p = rollAt(t);
        add(carryEndDegrees + p.degrees + steered * (t - fromSeconds) / left, p.radius);
    }
}

BallCourse BallCourse::Carried(float degrees, float radius, float speed, const Pocket& pocket) {
    BallCourse c;
    // Step by step as the ball's own carry goes, noting every other step.
    constexpr int kStepsPerPlace = static_cast<int>(kStep / World::kFixedDeltaTime + 0.5f);
    int step = 0;
    while (speed > BallAction::kCarryFloor && c.count_ < kPlaces) {
        if (step % kStepsPerPlace == 0) c.add(degrees, radius);
        degrees += World::kFixedDeltaTime * speed * kCarryKept;
        speed -= BallAction::kCarryLoss;
        radius -= kCarrySlide * World::kFixedDeltaTime;
        ++step;
    }
    // The roll starts at the place after the carry's last step.
    const int toNextPlace = (kStepsPerPlace - step % kStepsPerPlace) % kStepsPerPlace;
    c.addRoll(degrees, static_cast<float>(toNextPlace) * World::kFixedDeltaTime, pocket);
    return c;
}

BallCourse BallCourse::Rolling(float degrees, float radius, float rolled, const Pocket& pocket) {
    // Balls held back by the steering, or knocked, drop in later than most: where one is on
    // its way down tells how far it has still to go better than the time it has rolled.
    float at = std::min(rolled, kWallSeconds);
    if (rolled > kOffWallSeconds && radius < rollAt(at).radius - 0.03f) {
        at = kWallSeconds;
        while (at < RollSeconds() && rollAt(at).radius > radius) at += kStep;
    }
    BallCourse c;
    c.addRoll(degrees - rollAt(at).degrees, at, pocket);
    return c;
}

float BallCourse::Clearance(const BallCourse& other, float across, float along) const {
    if (count_ == 0 || other.count_ == 0) return 1e9f;
    // The further ahead, the less sure the other ball's timing: its steering may hold it back
    // up to a second and more. So each place is weighed against where the other may be by then.
    const int n = std::min(count_, other.count_ + kMostLate);
    float closest = 1e9f;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = places_[size_t(i)];
        const int late = std::min(i / kLateShare, kMostLate), early = late / 4;
        for (int j = std::max(0, i - late); j <= i + early; ++j) {
            const Vec2 b = other.places_[size_t(std::min(j, other.count_ - 1))];
            const float dr = (a.y - b.y) / across;
            const float ds = std::remainder(a.x - b.x, 360.0f) * kRadians * (a.y + b.y) / 2 / along;
            closest = std::min(closest, dr * dr + ds * ds);
        }
    }
    return std::sqrt(closest);
}

}  // namespace eggspin
