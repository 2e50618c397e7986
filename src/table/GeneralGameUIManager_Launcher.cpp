// Launching balls, colouring the number panels, roulette effects and the ball history.
#include <cmath>

#include "core/MainGameManager.h"
#include "core/SceneTags.h"
#include "effects/Rotate1.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "table/BallAction.h"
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

// The ball's angle about the centre, in the disk's convention (0 along +z, growing towards +x).
float angleAround(const SceneObject& centre, const SceneObject& object) {
    const Vec3 d = object.WorldPosition() - centre.WorldPosition();
    return std::atan2(d.x, d.z) * 57.2957795f;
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
    // table's roll takes the ball on into that pocket. The ball enters the rail anywhere along
    // its launch point's share of it.
    const int32_t pocket = PocketDraw::Draw(random, PocketDraw::OccupiedNow(world()));
    const float entry = random.RangeF(-180.0f, 180.0f) / static_cast<float>(count);
    SceneObject* ball = world().Instantiate(*BallItem, BallParent, BallPosSet[k]->WorldPosition());
    ball->localEulerAngles = {};
    SceneObject* centre = world().FindByName("rotate");
    if (centre) ball->RotateAround(centre->WorldPosition(), {0, 1, 0}, entry);
    if (auto* action = ball->GetComponent<BallAction>()) {
        action->GeneralGameUI = &gameObject();
        action->Index = index;
        action->launchPoint = k;
        action->pocket = pocket;
        action->pocketPanel = NumberPanels[size_t(pocket - 1)];
        if (centre && NumberPanels[size_t(pocket - 1)])
            action->fSpeed = carrySpeedToPocket(action->fSpeed, *ball, *centre, *NumberPanels[size_t(pocket - 1)]);
    }
    Show(ball);
    ++round.nLunchedBalls;
}

float GeneralGameUIManager::carrySpeedToPocket(float templateSpeed, const SceneObject& ball, const SceneObject& centre,
                                               const SceneObject& panel) const {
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
    const float ballAt = angleAround(centre, ball) + carried;
    const float pocketAt = angleAround(centre, panel) + diskSpeed * World::kFixedDeltaTime * static_cast<float>(steps);
    const float drift = diskSpeed >= 0 ? kRollDriftWithTurn : kRollDriftAgainstTurn;
    float extra = std::fmod(pocketAt - drift - ballAt, 360.0f);
    if (extra < 0) extra += 360.0f;
    return carrySpeedFor(templateSpeed, extra, diskSpeed);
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
        if (SceneObject* first = led->child(0))
            for (size_t i = 1; i < first->childCount() && i <= 23; i += 2) Hide(first->child(i));
    }
}

}  // namespace eggspin
