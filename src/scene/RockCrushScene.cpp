#include "scene/RockCrushScene.h"

#include "scene/SceneBuilder.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"

namespace eggspin::scene {

RockCrushUIManager* BuildRockCrushTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "RockCrushTable");
    return o->AddComponent<RockCrushUIManager>();
}

}  // namespace eggspin::scene
