#pragma once
// Builds the LevelUp chance game's table.
namespace eggspin {

class SceneObject;
class LevelUPGameUIManager;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
LevelUPGameUIManager* BuildLevelUpTable(SceneObject* parent);

}  // namespace scene
}  // namespace eggspin
