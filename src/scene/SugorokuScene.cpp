#include "scene/SugorokuScene.h"

#include "scene/SceneBuilder.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"

namespace eggspin::scene {

SugorokuUIManager* BuildSugorokuTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "SugorokuTable");
    return o->AddComponent<SugorokuUIManager>();
}

}  // namespace eggspin::scene
