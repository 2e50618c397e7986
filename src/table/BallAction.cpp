#include "table/BallAction.h"

#include <algorithm>
#include <cmath>

#include "core/MainGameManager.h"
#include "core/SceneTags.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "table/Round.h"
#include "table/TimeOut.h"

namespace eggspin {
namespace {
constexpr float kDegrees = 57.2957795f;
// How the ball rolls on after its carry, as measured on the table: it rides the wall slowing
// by about 30 % a second, leaves it at about 25 degrees a second and reaches the pockets'
// outer edge about 1.3 s later, still turning about 22 degrees a second.
constexpr float kWallSlowing = 0.3f;
constexpr float kLeavesWallAt = 25;
constexpr float kDescentSeconds = 1.3f;
constexpr float kDescentSpeed = 22;
constexpr float kPocketEdge = 5.8f;  // where a ball first touches its panel
constexpr float kInwardPull = 0.9f;  // units a second per second down the slope
constexpr float kTouchLag = 0.12f;   // seconds from reaching that edge to the panel's first touch
// The nudge stays a gentle, steady one, the size of the table's own slowing (8 to 15
// degrees a second per second on the wall): no ball is seen to be pushed.
constexpr float kMaxNudge = 20;
constexpr float kNudgeSeconds = 0.3f;
// A parked ball rests against the inner end of its pocket, leaving the outer edge free.
constexpr float kRestRadius = 4.62f;
constexpr float kSettleSpeed = 1.5f;  // units a second
// A ball is light while carried and grows heavier as it rolls on: when two meet, the one with
// less time left before it drops in keeps its course, and the other has time to make up.
constexpr float kCarriedMass = 0.05f;
constexpr float kHeaviestAfter = 4;  // seconds of roll
constexpr float kRailInner = 6.1f;   // the carry's inner edge, well clear of the panels (5.8)
constexpr float kRailReturn = 2.0f;  // units a second
constexpr float kTrackRise = 0.27f;  // the track's rise per unit outwards
constexpr float kMostLift = 0.3f;    // units a second upwards
}  // namespace

void BallAction::Start() {
    body_ = gameObject().GetComponent<RigidBody>();
    rotate1 = world().FindByName("rotate");
    isFirstCollision = false;
    defaultFSpeed = fSpeed;
    defaultPos = gameObject().WorldPosition();
    timeOut = static_cast<float>(world().Now());
    listed_ = true;
}

void BallAction::OnDestroy() { listed_ = false; }

float BallAction::Rolled() const { return static_cast<float>(rollSteps_) * World::kFixedDeltaTime; }

void BallAction::FixedUpdate() {
    if (isFirstCollision) {
        settleInPocket();
        return;
    }
    if (fSpeed > kCarryFloor) {
        if (body_) {
            body_->mass = kCarriedMass;
            // The rail holds it down too: a knock from a heavier ball never lifts it off.
            body_->velocity.y = std::min(body_->velocity.y, kMostLift);
        }
        if (rotate1) {
            gameObject().RotateAround(rotate1->WorldPosition(), {0, 1, 0}, World::kFixedDeltaTime * fSpeed);
            keepOnTheRail(rotate1->WorldPosition());
        }
        fSpeed -= kCarryLoss;
    } else {
        if (fSpeed > 0) rollSteps_ = 0;  // the carry ends (again, after a put-back)
        ++rollSteps_;
        if (body_) body_->mass = 1 + std::min(Rolled(), kHeaviestAfter);
        fSpeed = 0;
        steerToPocket();
    }
}


// The carry holds the ball on the rail: a knock from another ball never pushes it down onto a
// panel while it is being carried.
void BallAction::keepOnTheRail(const Vec3& centre) {
    const Vec3 at = gameObject().WorldPosition();
    const float dx = at.x - centre.x, dz = at.z - centre.z;
    const float radius = std::sqrt(dx * dx + dz * dz);
    if (radius >= kRailInner || radius < 1e-3f) return;
    // Back up the track's slope a little each step: never pressed into it, never a jump.
    const float out = std::min(kRailInner - radius, kRailReturn * World::kFixedDeltaTime);
    const float scale = (radius + out) / radius;
    gameObject().SetWorldPosition({centre.x + dx * scale, at.y + out * kTrackRise, centre.z + dz * scale});
}

// A ball that has landed on the pocket's outer edge rolls on down into it, so that it does not
// stand in the way of the balls that come after it.
void BallAction::settleInPocket() {
    if (!restingOn_ || !rotate1 || restingOn_->IsDestroyed()) return;
    const Vec3 centre = rotate1->WorldPosition();
    const Vec3 panel = restingOn_->WorldPosition() - centre;
    const float panelRadius = std::sqrt(panel.x * panel.x + panel.z * panel.z);
    const Vec3 at = gameObject().WorldPosition();
    if (panelRadius < 1e-3f) return;
    const float scale = kRestRadius / panelRadius;
    const Vec3 rest{centre.x + panel.x * scale, at.y, centre.z + panel.z * scale};
    const Vec3 way = rest - at;
    const float left = way.Length();
    const float step = kSettleSpeed * World::kFixedDeltaTime;
    if (left <= step) {
        gameObject().SetWorldPosition(rest);
        restingOn_ = nullptr;
        return;
    }
    gameObject().SetWorldPosition(at + way * (step / left));
}

void BallAction::steerToPocket() {
    if (!pocketPanel || !rotate1 || !body_ || isFirstCollision || body_->isKinematic) return;
    const Vec3 centre = rotate1->WorldPosition();
    const Vec3 at = gameObject().WorldPosition() - centre;
    const Vec3 panelAt = pocketPanel->WorldPosition() - centre;
    const float radius = std::sqrt(at.x * at.x + at.z * at.z);
    if (radius < 1e-3f) return;
    const float pocketAngle = std::atan2(panelAt.x, panelAt.z) * kDegrees;
    const float dt = World::kFixedDeltaTime;
    const float diskSpeed = pocketSeen_ ? std::remainder(pocketAngle - lastPocketAngle_, 360.0f) / dt : 0.0f;
    lastPocketAngle_ = pocketAngle;
    if (!pocketSeen_) {
        pocketSeen_ = true;
        return;
    }
    const Vec3 out{at.x / radius, 0, at.z / radius};
    const Vec3 along{out.z, 0, -out.x};  // the way the angle grows
    Vec3& v = body_->velocity;
    const float speed = (v.x * along.x + v.z * along.z) / radius * kDegrees;  // degrees a second
    const float inward = -(v.x * out.x + v.z * out.z);
    const float error = std::remainder(std::atan2(at.x, at.z) * kDegrees - pocketAngle, 360.0f);
    // Where it would land, seen from the pocket, and how much a change of speed moves that.
    float landsAt = 0, perSpeed = 0;
    const bool descending = speed <= kLeavesWallAt || inward > 0.3f;
    if (!descending) {
        const float wallSeconds = std::log(speed / kLeavesWallAt) / kWallSlowing;
        landsAt = error + (speed - kLeavesWallAt) / kWallSlowing + kDescentSpeed * kDescentSeconds -
                  diskSpeed * (wallSeconds + kDescentSeconds);
        perSpeed = (1 - diskSpeed / speed) / kWallSlowing;
    } else {
        // Down the slope it gathers speed inwards: distance = inward t + a t^2 / 2.
        const float left = std::max(0.0f, radius - kPocketEdge);
        const float u = std::max(inward, 0.0f);
        const float seconds = std::max(0.05f, 2 * left / (u + std::sqrt(u * u + 2 * kInwardPull * left)));
        landsAt = error + (speed - diskSpeed) * (seconds + kTouchLag);
        perSpeed = seconds;
    }
    landsAt = std::remainder(landsAt, 360.0f);
    if (std::fabs(perSpeed) < 0.05f) return;
    const float wanted = -landsAt / perSpeed * (dt / kNudgeSeconds);
    const float change = std::clamp(wanted, -kMaxNudge * dt, kMaxNudge * dt);
    if (speed + change < 2) return;
    const float push = change / kDegrees * radius;
    v.x += along.x * push;
    v.z += along.z * push;
}

void BallAction::Update() {
    RigidBody* body = body_;
    const bool landed = body && body->isKinematic;
    if (landed || world().Now() - timeOut < kTimeOutSeconds) return;
    if (timeOutPopup) timeOutPopup->StartTimeOut();
    fSpeed = defaultFSpeed;
    gameObject().SetWorldPosition(defaultPos);
    timeOut = static_cast<float>(world().Now());
    ++putBacks_;
}

void BallAction::OnCollisionEnter(SceneObject& other) {
    if (other.tag != SceneTags::NumberPanel || isFirstCollision) return;
    fSpeed = 0;
    const int32_t number = other.userData;
    if (number < 1 || number > 25) {
        Services::Log().Error("scene: number panel '" + other.name + "' carries no number 1..25");
        return;
    }
    landedNumber = number;
    if (round)
        round->PushLanding({number, Index});
    else
        Services::Log().Error("ball: landed on " + other.name + " with nobody to tell");
    isFirstCollision = true;
    restingOn_ = &other;
    if (auto* body = gameObject().GetComponent<RigidBody>()) {
        body->isKinematic = true;
        body->velocity = {};
    }
    if (disk) gameObject().SetParent(disk, true);
    const int32_t game = profile ? profile->CurrentGameID : Global::GEME_NORMAL;
    if (game == Global::GEME_SUB_JACKPOT || game == Global::GEME_SUB_LEVELUP || game == Global::GEME_BINGOCHANCE)
        world().Destroy(&gameObject());
}

}  // namespace eggspin
