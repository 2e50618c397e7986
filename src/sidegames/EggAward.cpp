/*
 * Turns a won egg into its kind and passes it to the round controller and to the table's own
 * record.
 */
#include "sidegames/EggAward.h"

#include "core/Global.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin {

int32_t awardEgg(std::array<int32_t, 2>& nGetEggs, const Sprite* eggSprite, SceneObject* eggObject) {
    if (eggSprite == nullptr) {
        // Without the sprite the kind is unknown; leave the board and the record as they are.
        Services::Log().Error("awardEgg: the egg has no sprite, nothing awarded");
        return Global::EGG_NONE;
    }
    const int32_t kind = Global::getEggfromName(eggSprite->spriteName);
    GeneralGameUIManager* controller = GeneralGameUIManager::ME;
    if (controller != nullptr)
        controller->addEggShowList(kind);
    else
        Services::Log().Warning("awardEgg: no round controller, the egg is not added to the player's slots");
    // The first win of a round fills entry 0; later ones go to entry 1, where a third would
    // replace the second. The table must set both entries back to EGG_NONE for a new round.
    if (nGetEggs[0] == Global::EGG_NONE)
        nGetEggs[0] = kind;
    else
        nGetEggs[1] = kind;
    Hide(eggObject);
    // Comes after addEggShowList so that the refreshed tray already includes this egg.
    if (controller != nullptr) controller->updateBottomEggUI();
    return kind;
}

}  // namespace eggspin
