#include "app/LandingRecorder.h"

#include <cstdio>

#include "core/MainGameManager.h"
#include "platform/SceneObject.h"
#include "table/BallAction.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {
namespace {

const char* gameName(int32_t game) {
    switch (game) {
        case Global::GEME_SUB_EGGCHANCE:
            return "eggchance";
        case Global::GEME_BINGOCHANCE:
            return "bingochance";
        case Global::GEME_SUB_JACKPOT:
            return "jackpot";
        case Global::GEME_SUB_LEVELUP:
            return "levelup";
        default:
            return "normal";
    }
}

}  // namespace

void LandingRecorder::Attach(GeneralGameUIManager& controller, std::ostream& out) {
    out << kHeader;
    if (!controller.BallItem) return;
    auto* recorder = controller.BallItem->AddComponent<LandingRecorder>();
    recorder->out_ = &out;
    recorder->controller_ = &controller;
}

void LandingRecorder::Start() {
    // The ball starts in the frame it is launched: what the table showed at its START is still current.
    if (const GeneralGameUIManager* c = controller_) {
        round_ = c->entered.rounds;
        diskAngleAtStart_ = c->diskAngleAtStart;
        diskDirection_ = c->directionOfRotation;
    }
}

void LandingRecorder::OnCollisionEnter(SceneObject& other) {
    // The ball's own action hears of the contact first (it comes first on the template).
    const BallAction* ball = gameObject().GetComponent<BallAction>();
    if (written_ || !out_ || !ball || !ball->Landed()) return;
    written_ = true;
    const MainGameManager* p = MainGameManager::Instance();
    char line[160];
    std::snprintf(line, sizeof line, "%d,%d,%s,%s,%d,%.3f,%d,%d,%d,%x\n", round_, ball->Index, other.name.c_str(),
                  gameName(p ? p->CurrentGameID : Global::GEME_NORMAL), ball->launchPoint, diskAngleAtStart_,
                  diskDirection_, ball->PutBacks() > 0 ? 1 : 0, ball->pocket,
                  static_cast<unsigned>(ball->heldAtLaunch));
    *out_ << line;
}

}  // namespace eggspin
