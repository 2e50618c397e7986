/*
 * Latches that let through one reward and one close per Open, in either order; settling shuts out
 * a late reward for the chance-game kinds.
 */
#include "ads/ShownVideo.h"

#include "core/Global.h"

namespace eggspin {

void ShownVideo::Open(int32_t adKind) {
    *this = ShownVideo{};
    // Set after the reset above, which would wipe it.
    open_ = true;
    kind_ = adKind;
}

bool ShownVideo::ReportReward() {
    if (!open_ || rewardReported_) return false;
    if (settled_ && ContinuesChanceGame(kind_)) return false;
    rewardReported_ = true;
    return true;
}

bool ShownVideo::ReportClose() {
    if (!open_ || closeReported_) return false;
    closeReported_ = true;
    return true;
}

bool ShownVideo::ContinuesChanceGame(int32_t adKind) {
    return adKind == Global::AD_EGG_CHANCE || adKind == Global::AD_BINGO_CHANCE;
}

}  // namespace eggspin
