#pragma once
// Builds the RockCrush table under its side-game list item.
namespace eggspin {

class RockCrushUIManager;
class SideGameHost;
class SceneObject;

namespace scene {

// Builds the table under `parent` (the side-game list item "RockCrush"), wires the
// component's references and returns it.
RockCrushUIManager* BuildRockCrushTable(SceneObject* parent, SideGameHost& host);

}  // namespace scene
}  // namespace eggspin
