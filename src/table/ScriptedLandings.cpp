/*
 * Stands in for the physics by deciding when and where each ball lands. Step gives a ball in play
 * one landing, from the script or drawn, waits out its delay, then sets it on the matching panel
 * and reports the contact to its components. Assignments are kept by object id until the body is
 * destroyed, so DrawNumber can tell which pockets are taken.
 */
#include "table/ScriptedLandings.h"

#include <array>
#include <string>

#include "core/SceneTags.h"
#include "platform/RigidBody.h"
#include "platform/Services.h"
#include "table/BallAction.h"
#include "table/PocketDraw.h"

namespace eggspin {

int32_t ScriptedLandings::DrawNumber(const BallAction& ball) const {
    if (draws_ == Draws::Independent) return Services::Random().Range(1, 25);
    if (ball.pocket >= 1 && ball.pocket <= 25) return ball.pocket;
    // Numbers 1 to 25 index the array directly; slot 0 stays unused.
    std::array<bool, 26> occupied{};
    for (const auto& [id, a] : assigned_)
        if (a.landed && a.landing.number >= 1 && a.landing.number <= 25) occupied[a.landing.number] = true;
    return PocketDraw::Draw(Services::Random(), occupied);
}

void ScriptedLandings::Step(World& world, float /*dt*/) {
    // The balls in play, in the order they were launched (a landing may destroy one).
    balls_.clear();
    ballObjects_.clear();
    world.FindAllWithTag(SceneTags::Ball, ballObjects_);
    for (SceneObject* o : ballObjects_)
        if (auto* ball = o->GetComponent<BallAction>(); ball && ball->InPlay()) balls_.push_back(ball);
    for (BallAction* ball : balls_) {
        if (ball->Landed()) continue;
        SceneObject& object = ball->gameObject();
        if (!object.activeInHierarchy()) continue;
        auto it = assigned_.find(object.id());
        if (it == assigned_.end()) {
            Landing landing{};
            if (!script_.empty()) {
                landing = script_.front();
                script_.pop_front();
            } else if (drawWhenEmpty_) {
                landing = {0, Services::Random().RangeF(minDelay, maxDelay)};
            } else {
                // Nothing is assigned, so the ball asks again on the next step.
                continue;
            }
            it = assigned_.emplace(object.id(), Assigned{landing, world.Now()}).first;
        }
        // The small tolerance absorbs rounding: with a delay of 3, an elapsed 2.9999995 already
        // lands.
        if (world.Now() - it->second.launchedAt + 1e-6 < it->second.landing.delay) continue;
        // Drawn this late so that balls landed earlier, even in this step, count as occupying.
        if (it->second.landing.number == 0) it->second.landing.number = DrawNumber(*ball);
        it->second.landed = true;
        panels_.clear();
        world.FindAllWithTag(SceneTags::NumberPanel, panels_);
        for (SceneObject* panel : panels_) {
            if (panel->userData != it->second.landing.number) continue;
            // Settle the ball on its panel, then report the contact.
            const Vec3 at = panel->WorldPosition();
            // Pulled towards the table's axis and raised: a panel at (2, 0, 1) puts the ball at
            // (1.86, 0.3, 0.93).
            object.SetWorldPosition({at.x * 0.93f, at.y + 0.3f, at.z * 0.93f});
            for (const auto& c : object.components()) c->OnCollisionEnter(*panel);
            // The contact may have destroyed the ball and erased its entry, so neither is read
            // again.
            break;
        }
    }
}

}  // namespace eggspin
