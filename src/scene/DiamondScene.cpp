#include "scene/DiamondScene.h"

#include "chance/DiamonGameUIManager.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

DiamonGameUIManager* BuildDiamondTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "DiamondGame");
    o->SetActive(false);
    return o->AddComponent<DiamonGameUIManager>();
}

}  // namespace eggspin::scene
