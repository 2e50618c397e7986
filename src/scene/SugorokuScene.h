#pragma once
// Builds the Sugoroku table under its side-game list item.
namespace eggspin {

class SideGameHost;
class SceneObject;
class SugorokuUIManager;

namespace scene {

// Builds the table under `parent` (the side-game list item "Sugoroku"), wires the
// component's references and returns it.
SugorokuUIManager* BuildSugorokuTable(SceneObject* parent, SideGameHost& host);

}  // namespace scene
}  // namespace eggspin
