#include "scene/LevelUpScene.h"

#include "chance/LevelUPGameUIManager.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

LevelUPGameUIManager* BuildLevelUpTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "LevelUpGame");
    o->SetActive(false);
    return o->AddComponent<LevelUPGameUIManager>();
}

}  // namespace eggspin::scene
