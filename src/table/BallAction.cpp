#include "table/BallAction.h"

#include "core/MainGameManager.h"
#include "core/SceneTags.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "table/Round.h"
#include "table/TimeOut.h"

namespace eggspin {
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

void BallAction::FixedUpdate() {
    if (fSpeed > kCarryFloor) {
        if (rotate1) gameObject().RotateAround(rotate1->WorldPosition(), {0, 1, 0}, World::kFixedDeltaTime * fSpeed);
        fSpeed -= kCarryLoss;
    } else {
        fSpeed = 0;
    }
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
    if (round)
        round->PushLanding({number, Index});
    else
        Services::Log().Error("ball: landed on " + other.name + " with nobody to tell");
    isFirstCollision = true;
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
