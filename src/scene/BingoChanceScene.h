#pragma once
// Builds the BingoChance chance game's table.
namespace eggspin {

class SceneObject;
class BingoChanceManager;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
BingoChanceManager* BuildBingoChanceTable(SceneObject* parent);

}  // namespace scene
}  // namespace eggspin
