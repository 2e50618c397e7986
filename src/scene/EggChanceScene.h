#pragma once
// Builds the EggChance chance game's table.
namespace eggspin {

class EggChanceUIManager;
class ChanceHost;
class SceneObject;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
EggChanceUIManager* BuildEggChanceTable(SceneObject* parent, ChanceHost& host);

}  // namespace scene
}  // namespace eggspin
