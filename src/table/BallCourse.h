#pragma once
// Where a ball on the table will be over the next seconds, seen from above: its
// carry exactly as the ball makes it, then the roll that every ball makes from the
// end of its carry down into its pocket (measured on the table: the roll is the
// same within a few degrees whatever the pocket). The launcher uses it to send a
// new ball on a course that keeps clear of the balls already rolling, so that no
// ball is knocked out of the pocket it was sent to.
#include <array>

#include "platform/Math.h"

namespace eggspin {

class BallCourse {
public:
    static constexpr float kStep = 0.04f;  // seconds between predicted places
    static constexpr int kPlaces = 320;    // 12.8 s: the longest carry and its roll

    // Where the ball's pocket is now and how fast it turns (degrees, degrees a second).
    struct Pocket {
        float degrees = 0, speed = 0;
    };
    // A ball at `degrees` about the centre (0 along +z, growing towards +x), `radius`
    // from it, being carried at `speed` degrees a second.
    static BallCourse Carried(float degrees, float radius, float speed, const Pocket& pocket);
    // A ball `rolled` seconds after its carry ended, now at `degrees` and `radius`.
    static BallCourse Rolling(float degrees, float radius, float rolled, const Pocket& pocket);

    // How near the two balls come while both are on their way: the least, over time, of the
    // distance between their centres across the track in units of `across` and along it in
    // units of `along` (their roots' sum); 1 or more keeps them apart.
    float Clearance(const BallCourse& other, float across, float along) const;
    int Count() const { return count_; }
    Vec2 At(int i) const { return places_[size_t(i)]; }

    // Seconds a ball rolls from the end of its carry until it touches its panel.
    static float RollSeconds();

private:
    void add(float degrees, float radius);
    void addRoll(float carryEndDegrees, float fromSeconds, const Pocket& pocket);

    std::array<Vec2, kPlaces> places_{};  // degrees about the centre, distance from it
    int count_ = 0;
};

}  // namespace eggspin
