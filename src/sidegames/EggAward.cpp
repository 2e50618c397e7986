#include "sidegames/EggAward.h"

#include "core/Global.h"
#include "core/SideGameHost.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"

namespace eggspin {

int32_t awardEgg(SideGameHost& host, std::array<int32_t, 2>& nGetEggs, const Sprite* eggSprite,
                 SceneObject* eggObject) {
    if (eggSprite == nullptr) {
        // Without the sprite the kind is unknown; leave the board and the record as they are.
        Services::Log().Error("awardEgg: the egg has no sprite, nothing awarded");
        return Global::EGG_NONE;
    }
    const int32_t kind = Global::getEggfromName(eggSprite->spriteName);
    host.addEgg(kind);
    if (nGetEggs[0] == Global::EGG_NONE)
        nGetEggs[0] = kind;
    else
        nGetEggs[1] = kind;
    Hide(eggObject);
    host.refreshEggTray();
    return kind;
}

}  // namespace eggspin
