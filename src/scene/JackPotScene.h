#pragma once
// Builds the JackPot chance game's table.
namespace eggspin {

class SceneObject;
class JackPotUIManager;

namespace scene {

// Builds the table as a child of `parent` (the chance-game area), wires the
// component's references and returns it; the object starts hidden.
JackPotUIManager* BuildJackPotTable(SceneObject* parent);

}  // namespace scene
}  // namespace eggspin
