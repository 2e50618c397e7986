#pragma once
// Builds the Diamond chance game's table.
namespace eggspin {

class DiamonGameUIManager;
class ChanceHost;
class SceneObject;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
DiamonGameUIManager* BuildDiamondTable(SceneObject* parent, ChanceHost& host);

}  // namespace scene
}  // namespace eggspin
