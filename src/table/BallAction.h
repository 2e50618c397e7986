#pragma once
// A launched ball: carried around the disk's centre while its speed is above
// 85 degrees a second, then left to the physics; reports the first numbered
// panel it touches, parks on the disk, and is put back when stuck for 30 s.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class RigidBody;
class MainGameManager;
class Round;
class TimeOut;
class SceneObject;

class BallAction : public Cloneable<BallAction> {
public:
    float fSpeed = 100;
    SceneObject* rotate1 = nullptr;
    SceneObject* GeneralGameUI = nullptr;
    int32_t Index = 0;
    bool isFirstCollision = false;
    float defaultFSpeed = 0;
    Vec3 defaultPos;
    float timeOut = 0;
    // Where the landing goes (given by the ball's builder; copies keep it).
    Round* round = nullptr;
    SceneObject* disk = nullptr;               // where it parks once landed, turning with it
    TimeOut* timeOutPopup = nullptr;           // told when the ball is put back
    const MainGameManager* profile = nullptr;  // whose current game decides if a landed ball stays
    int32_t launchPoint = -1;                  // which of the launch points it was shot from
    // The pocket the launcher decided for it (0: none; the ball goes where the table takes it).
    int32_t pocket = 0;
    SceneObject* pocketPanel = nullptr;  // the panel of that pocket
    uint32_t heldAtLaunch = 0;           // the pockets passed over when it was drawn (PocketDraw::Mask)
    int32_t landedNumber = 0;            // the number it reported

    static constexpr float kCarryFloor = 85;
    static constexpr float kCarryLoss = 0.1f;  // speed lost per physics step of the carry
    static constexpr float kTimeOutSeconds = 30;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(SceneObject& other) override;
    void OnDestroy() override;

    bool Landed() const { return isFirstCollision; }
    bool BeingCarried() const { return !isFirstCollision && fSpeed > kCarryFloor; }
    // Seconds since the carry ended (0 while carried).
    float Rolled() const;
    int PutBacks() const { return putBacks_; }
    // Started and not yet destroyed.
    bool InPlay() const { return listed_; }

private:
    void steerToPocket();
    void settleInPocket();
    void keepOnTheRail(const Vec3& centre);

    int putBacks_ = 0;
    int rollSteps_ = 0;
    float lastPocketAngle_ = 0;
    bool pocketSeen_ = false;
    SceneObject* restingOn_ = nullptr;  // the panel it landed on, while it rolls down its pocket
    RigidBody* body_ = nullptr;  // looked up at Start (a copy must not keep its template's)
    bool listed_ = false;
};

}  // namespace eggspin
