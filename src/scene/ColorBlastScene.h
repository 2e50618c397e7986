#pragma once
// Builds the ColorBlast table under its side-game list item.
namespace eggspin {

class ColorBlastUIManager;
class SideGameHost;
class SceneObject;

namespace scene {

// Builds the table under `parent` (the side-game list item "ColorBlast"), wires the
// component's references and returns it.
ColorBlastUIManager* BuildColorBlastTable(SceneObject* parent, SideGameHost& host);

}  // namespace scene
}  // namespace eggspin
