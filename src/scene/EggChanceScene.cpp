#include "scene/EggChanceScene.h"

#include "chance/EggChanceUIManager.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

EggChanceUIManager* BuildEggChanceTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "EggChanceGame");
    o->SetActive(false);
    return o->AddComponent<EggChanceUIManager>();
}

}  // namespace eggspin::scene
