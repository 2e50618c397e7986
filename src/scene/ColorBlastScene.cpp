#include "scene/ColorBlastScene.h"

#include "scene/SceneBuilder.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"

namespace eggspin::scene {

ColorBlastUIManager* BuildColorBlastTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "ColorBlastTable");
    return o->AddComponent<ColorBlastUIManager>();
}

}  // namespace eggspin::scene
