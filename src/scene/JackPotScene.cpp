#include "scene/JackPotScene.h"

#include "chance/JackPotUIManager.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

JackPotUIManager* BuildJackPotTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "JackPotGame");
    o->SetActive(false);
    return o->AddComponent<JackPotUIManager>();
}

}  // namespace eggspin::scene
