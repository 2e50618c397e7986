#include "scene/BingoChanceScene.h"

#include "chance/BingoChanceManager.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

BingoChanceManager* BuildBingoChanceTable(SceneObject* parent) {
    SceneObject* o = Make(parent, "BingoChanceGame");
    o->SetActive(false);
    return o->AddComponent<BingoChanceManager>();
}

}  // namespace eggspin::scene
