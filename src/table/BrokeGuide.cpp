/*
 * Decides on each update whether the player can afford a stake, and shows at most one way to more
 * coins. Broke() makes the decision, Update() turns it into the visibility of the marker or the
 * video button, and OpenVideoOffer() passes the request on to the table.
 */
#include "table/BrokeGuide.h"

#include <cmath>

#include "core/MainGameManager.h"
#include "platform/SceneOps.h"
#include "platform/World.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

bool BrokeGuide::Broke() const {
    if (!table) return false;
    const MainGameManager* p = &table->profile();
    if ( p->CurrentGameID != Global::GEME_NORMAL || table->isStartGame) return false;
    if (!table->StartBtn || !table->StartBtn->activeInHierarchy() || world().TopWindow() != nullptr) return false;
    // Coins equal to one bet step are still enough: with a step of 100, 99 is broke and 100 is
    // not.
    return p->nPlayerCoin < table->nBetStepValue;
}

bool BrokeGuide::Showing() const { return IsShown(marker) || IsShown(videoBtn); }

void BrokeGuide::Update() {
    const bool broke = Broke();
    const bool freeOffered = freeCoins && freeCoins->activeInHierarchy();
    if (marker) marker->SetActive(broke && freeOffered);
    if (videoBtn) videoBtn->SetActive(broke && !freeOffered);
    if (!IsShown(marker)) return;
    // The hand nods towards FREE (still for a player who asked for calm).
    bob_ += static_cast<float>(world().Time().realDeltaTime);
    if (SceneObject* hand = marker->Find("Hand")) {
        const float nod = world().CalmMotion() ? 0 : 10 * std::sin(bob_ * 6);
        hand->localPosition.x = -nod;
    }
}

void BrokeGuide::OpenVideoOffer() {
    if (!table) return;
    table->advert_state = Global::AD_COIN;
    table->showAdvertiseWindow();
}

}  // namespace eggspin
