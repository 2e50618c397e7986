#pragma once
// Builds the EggChance chance game's table.
namespace eggspin {

class SceneObject;
class EggChanceUIManager;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
EggChanceUIManager* BuildEggChanceTable(SceneObject* parent);

}  // namespace scene
}  // namespace eggspin
