/*
 * Replaces simulated physics with timed landings. Each step gives every active ball still in play
 * a number and a delay, from the script first and then by drawing, and remembers them by object
 * id. When the delay is over, the ball is moved to the panel of that name and its components
 * receive the collision.
 */
#include "table/ScriptedLandings.h"

#include <string>

#include "platform/RigidBody.h"
#include "platform/Services.h"
#include "table/BallAction.h"

namespace eggspin {

void ScriptedLandings::Step(World& world, float /*dt*/) {
    // Copy: a landing may destroy the ball (some chance games do).
    balls_ = BallAction::All();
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
                landing = {Services::Random().Range(1, 25), Services::Random().RangeF(minDelay, maxDelay)};
            } else {
                continue;
            }
            // The clock starts when the landing is assigned, so a ball that waited for the script
            // counts its delay from here.
            it = assigned_.emplace(object.id(), Assigned{landing, world.Now()}).first;
        }
        // The small tolerance absorbs rounding in the accumulated time, which could otherwise push
        // a landing one step late.
        if (world.Now() - it->second.launchedAt + 1e-6 < it->second.landing.delay) continue;
        panels_.clear();
        world.FindAllWithTag("NumberPanel", panels_);
        const std::string name = std::to_string(it->second.landing.number);
        for (SceneObject* panel : panels_) {
            if (panel->name != name) continue;
            // Settle the ball on its panel, then report the contact.
            const Vec3 at = panel->WorldPosition();
            // Pulls x and z 7% towards the origin and lifts the ball by 0.3: a panel at x = 10
            // puts it at 9.3.
            object.SetWorldPosition({at.x * 0.93f, at.y + 0.3f, at.z * 0.93f});
            for (const auto& c : object.components()) c->OnCollisionEnter(*panel);
            break;
        }
    }
}

}  // namespace eggspin
