#pragma once
// Builds the BingoChance chance game's table.
namespace eggspin {

class BingoChanceManager;
class ChanceHost;
class SceneObject;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
BingoChanceManager* BuildBingoChanceTable(SceneObject* parent, ChanceHost& host);

}  // namespace scene
}  // namespace eggspin
