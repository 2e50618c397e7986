// Launching balls, colouring the number panels, roulette effects and the ball history.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MainGameManager.h"
#include "core/SceneTags.h"
#include "effects/Rotate1.h"
#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/BallAction.h"
#include "table/BallCourse.h"
#include "table/GeneralGameUIManager.h"
#include "table/PocketDraw.h"

namespace eggspin {

namespace {

// Starting carry speed that ends the carry `extra` degrees further round the turning
// disk than the template's speed would. A carry from speed 85 + u lasts u / 0.1 steps
// and carries (h / 0.1) (85 u + u^2 / 2) degrees while the disk turns w h u / 0.1, so
// the ball's place on the disk moves by a quadratic in u; solved for u.
float carrySpeedFor(float templateSpeed, float extra, float diskSpeed) {
    const float perSpeed = World::kFixedDeltaTime / BallAction::kCarryLoss;  // seconds of carry per unit of speed
    const float b = BallAction::kCarryFloor - diskSpeed;
    if (b <= 0 || templateSpeed <= BallAction::kCarryFloor) return templateSpeed;
    const float u0 = templateSpeed - BallAction::kCarryFloor;
    const float target = perSpeed * (u0 * u0 / 2 + b * u0) + extra;
    const float u = (-b + std::sqrt(b * b + 2 * target / perSpeed));
    return BallAction::kCarryFloor + u;
}

constexpr float kDegrees = 57.2957795f;

// The ball's angle about the centre, in the disk's convention (0 along +z, growing towards +x).
float angleAround(const SceneObject& centre, const SceneObject& object) {
    const Vec3 d = object.WorldPosition() - centre.WorldPosition();
    return std::atan2(d.x, d.z) * kDegrees;
}

}  // namespace

Sequence GeneralGameUIManager::ShootBall(float delay, int32_t index) {
    co_await Wait(delay);
    if (!BallItem || BallPosSet.empty()) {
        Services::Log().Error("scene: no ball template or launch points");
        co_return;
    }
    IRandom& random = Services::Random();
    const int32_t count = static_cast<int32_t>(BallPosSet.size());
    const int32_t k = random.Range(0, count - 1);
    // The pocket is decided first, by the random source alone; the carry then ends where the
    // table's roll takes the ball on into that pocket.
    const std::array<bool, 26> held = PocketDraw::OccupiedNow(world());
    const int32_t pocket = PocketDraw::Draw(random, held);
    SceneObject* centre = world().FindByName("rotate");
    SceneObject* panel = NumberPanels[size_t(pocket - 1)];
    const BallAction* templateAction = BallItem->GetComponent<BallAction>();
    const float templateSpeed = templateAction ? templateAction->fSpeed : 0.0f;
    const Course course = centre && panel ? clearCourse(random, *BallPosSet[k], *centre, *panel, templateSpeed)
                                          : Course{random.RangeF(-180.0f, 180.0f) / static_cast<float>(count), templateSpeed};
    SceneObject* ball = world().Instantiate(*BallItem, BallParent, BallPosSet[k]->WorldPosition());
    ball->localEulerAngles = {};
    if (centre) ball->RotateAround(centre->WorldPosition(), {0, 1, 0}, course.entry);
    if (auto* action = ball->GetComponent<BallAction>()) {
        action->GeneralGameUI = &gameObject();
        action->Index = index;
        action->launchPoint = k;
        action->pocket = pocket;
        action->pocketPanel = panel;
        action->heldAtLaunch = PocketDraw::Mask(held);
        action->fSpeed = course.speed;
    }
    Show(ball);
    ++round.nLunchedBalls;
}

// The ball enters the rail somewhere along its launch point's share of it, and may go once
// more round before its carry ends: of those courses it takes the first, in an order drawn at
// random, that keeps clear of every ball still on its way (the closest when none does). The
// pocket is decided already, so where the ball enters tells nothing about it that its roll
// does not.
GeneralGameUIManager::Course GeneralGameUIManager::clearCourse(IRandom& random, const SceneObject& point,
                                                               const SceneObject& centre, const SceneObject& panel,
                                                               float templateSpeed) const {
    constexpr int kEntries = 12;
    const float share = 360.0f / static_cast<float>(BallPosSet.size());
    // One draw places the first course anywhere in the share; the others follow it round the
    // share at even steps.
    const float first = random.RangeF(0.0f, 1.0f);
    const float diskSpeed = diskTurnSpeed();
    std::vector<BallCourse> onTheirWay;
    std::vector<SceneObject*> balls;
    world().FindAllWithTag(SceneTags::Ball, balls);
    for (const SceneObject* o : balls) {
        const BallAction* b = o->GetComponent<BallAction>();
        if (!b || !b->InPlay() || b->Landed()) continue;
        const Vec3 d = o->WorldPosition() - centre.WorldPosition();
        const float degrees = std::atan2(d.x, d.z) * kDegrees, radius = std::sqrt(d.x * d.x + d.z * d.z);
        const BallCourse::Pocket pocket{b->pocketPanel ? angleAround(centre, *b->pocketPanel) : degrees, diskSpeed};
        onTheirWay.push_back(b->BeingCarried() ? BallCourse::Carried(degrees, radius, b->fSpeed, pocket)
                                               : BallCourse::Rolling(degrees, radius, b->Rolled(), pocket));
    }
    const RigidBody* body = BallItem->GetComponent<RigidBody>();
    const float touching = 2 * (body ? body->radius : 0.32f);
    const Vec3 at = point.WorldPosition() - centre.WorldPosition();
    const float pointDegrees = std::atan2(at.x, at.z) * kDegrees, radius = std::sqrt(at.x * at.x + at.z * at.z);
    const BallCourse::Pocket pocket{angleAround(centre, panel), diskSpeed};
    Course best{0, templateSpeed};
    float bestClearance = -1;
    for (int turns = 0; turns <= 1; ++turns)
        for (int j = 0; j < kEntries; ++j) {
            const float place = first + static_cast<float>(j) / kEntries;
            const float entry = share * ((place < 1 ? place : place - 1) - 0.5f);
            const float degrees = pointDegrees + entry;
            const float speed = carrySpeedToPocket(templateSpeed, degrees, centre, panel, turns);
            const BallCourse course = BallCourse::Carried(degrees, radius, speed, pocket);
            float clearance = 1e9f;
            for (const BallCourse& other : onTheirWay)
                clearance = std::min(clearance, course.Clearance(other, touching + kCourseMarginAcross,
                                                                 touching + kCourseMarginAlong));
            if (clearance >= 1) return {entry, speed};
            if (clearance > bestClearance) bestClearance = clearance, best = {entry, speed};
        }
    return best;
}

float GeneralGameUIManager::carrySpeedToPocket(float templateSpeed, float ballDegrees, const SceneObject& centre,
                                               const SceneObject& panel, int extraTurns) const {
    const float diskSpeed = diskTurnSpeed();
    // Where the ball would end the template's carry, seen from the turning disk, against where
    // it should end it: the roll after the carry drifts on by about the same angle every time.
    float speed = templateSpeed;
    float carried = 0;
    int steps = 0;
    for (; speed > BallAction::kCarryFloor; ++steps) {
        carried += World::kFixedDeltaTime * speed;
        speed -= BallAction::kCarryLoss;
    }
    const float ballAt = ballDegrees + carried;
    const float pocketAt = angleAround(centre, panel) + diskSpeed * World::kFixedDeltaTime * static_cast<float>(steps);
    const float drift = diskSpeed >= 0 ? kRollDriftWithTurn : kRollDriftAgainstTurn;
    float extra = std::fmod(pocketAt - drift - ballAt, 360.0f);
    if (extra < 0) extra += 360.0f;
    return carrySpeedFor(templateSpeed, extra + 360.0f * static_cast<float>(extraTurns), diskSpeed);
}

float GeneralGameUIManager::diskTurnSpeed() const {
    const Rotate1* turn = Disk ? Disk->GetComponent<Rotate1>() : nullptr;
    return turn ? turn->fSpeed * static_cast<float>(directionOfRotation) : 0.0f;
}

void GeneralGameUIManager::ShootWave(std::initializer_list<std::pair<float, int32_t>> balls) {
    for (const auto& [delay, index] : balls) StartSequence(ShootBall(delay, index), "ShootBall");
}

void GeneralGameUIManager::ShootGeneralBall(float delay) { StartSequence(ShootBall(delay, 0), "ShootBall"); }

void GeneralGameUIManager::removeBalls() {
    std::vector<SceneObject*> balls;
    world().FindAllWithTag(SceneTags::Ball, balls);
    for (SceneObject* ball : balls) world().Destroy(ball);
    endFastMode();  // no ball is left to speed up
}

void GeneralGameUIManager::changeColor3DNumberPanel(int32_t number, int32_t ColorIndex) {
    if (number < 1 || number > 25 || !NumberPanels[number - 1]) return;
    const Material* m = nullptr;
    switch (ColorIndex) {
        case Global::NUMBER_3DPANEL_GREY:
            m = NormalPanelMaterial;
            break;
        case Global::NUMBER_3DPANEL_BLUE:
            m = BluePanelMaterial;
            break;
        case Global::NUMBER_3DPANEL_RED:
            m = RedPanelMaterial;
            break;
        case Global::NUMBER_3DPANEL_GREEN:
            m = GreenPanelMaterial;
            break;
        case Global::NUMBER_3DPANEL_BROWN:
            m = BrownPanelMaterial;
            break;
        default:
            return;
    }
    if (auto* r = NumberPanels[number - 1]->GetComponent<MeshRenderer>()) r->SetMaterial(m);
}

void GeneralGameUIManager::init3DNumberPanels() {
    for (int n = 1; n <= 25; ++n) changeColor3DNumberPanel(n, Global::NUMBER_3DPANEL_GREY);
    const int32_t a = Services::Random().Range(-6, 6);
    // The disk turns in steps of 60 degrees: a draw of -2 gives -120.
    if (RouletteNumberPanel) RouletteNumberPanel->localEulerAngles = {0, 60.0f * static_cast<float>(a), 0};
}

float GeneralGameUIManager::ringAngle() const {
    float degrees = RouletteNumberPanel ? RouletteNumberPanel->localEulerAngles.y : 0.0f;
    if (Disk) degrees += Disk->localEulerAngles.y;
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

void GeneralGameUIManager::initRouletteEffect(int32_t index) {
    for (SceneObject* effect : RouletteEffects) Hide(effect);
    // An index outside the list leaves every effect hidden.
    if (index >= 0 && index < static_cast<int32_t>(RouletteEffects.size())) Show(RouletteEffects[index]);
}

void GeneralGameUIManager::initHistoryBalls() {
    Hide(BallHistoryObj);
    round.nCurrentBallIndex = 0;
    for (int i = 0; i < nMaxBalls && i < static_cast<int>(BallHistory.size()); ++i)
        if (BallHistory[i]) Hide(BallHistoryParts[size_t(i)].BallIn);
}

void GeneralGameUIManager::initLEDObject() {
    for (SceneObject* led : LEDObjects) {
        if (!led) continue;
        Hide(led->child(1));
        // Of the first child's own children, the odd places up to 23 are hidden. With 10 children
        // these are 1, 3, 5, 7 and 9.
        if (SceneObject* first = led->child(0))
            for (size_t i = 1; i < first->childCount() && i <= 23; i += 2) Hide(first->child(i));
    }
}

}  // namespace eggspin
