#pragma once
// The landing source of the headless table: each launched ball lands on one
// number 1..25 some seconds after its launch (or after it was put back). The
// numbers and delays are drawn, or follow a script a test sets. Unscripted balls
// land in the pocket the launcher decided for them, as on the physical table
// (PocketDraw: a pocket holding a parked ball is mostly passed over).
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/World.h"

namespace eggspin {

class BallAction;

class ScriptedLandings final : public IPhysics {
public:
    struct Landing {
        int32_t number;
        float delay;  // game seconds from the launch; past 30 s the ball is put back first
    };

    enum class Draws {
        LikeTheTable,  // the launcher's pocket: one that holds a parked ball is drawn less often
        Independent,   // every number equally likely every time (for tests)
    };

    float minDelay = 3.0f;
    float maxDelay = 6.0f;

    void SetDraws(Draws draws) { draws_ = draws; }

    // Scripted landings are used in launch order before any drawn ones.
    void Script(int32_t number, float delay) { script_.push_back({number, delay}); }
    void ClearScript() { script_.clear(); }
    size_t ScriptLeft() const { return script_.size(); }
    // Draw no landings at all (balls wait for the script).
    void SetDrawWhenEmpty(bool draw) { drawWhenEmpty_ = draw; }

    void Step(World& world, float dt) override;
    void OnBodyDestroyed(SceneObject& object) override { assigned_.erase(object.id()); }

private:
    std::deque<Landing> script_;
    struct Assigned {
        Landing landing;  // number 0: drawn when the ball lands
        double launchedAt;
        bool landed = false;
    };
    int32_t DrawNumber(const BallAction& ball) const;
    std::unordered_map<uint64_t, Assigned> assigned_;
    std::vector<SceneObject*> ballObjects_;
    std::vector<BallAction*> balls_;
    std::vector<SceneObject*> panels_;
    bool drawWhenEmpty_ = true;
    Draws draws_ = Draws::LikeTheTable;
};

}  // namespace eggspin
