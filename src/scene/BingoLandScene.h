#pragma once
// Builds the BingoLand table: the 5 x 5 card with its cells and home anchors,
// the egg holders at the row ends, the prize labels, the think-time countdown,
// the lock overlay, the turn buttons over the corner blocks and the notices.
namespace eggspin {

class BingoLandUIManager;
class SideGameHost;
class SceneObject;

// Builds the table under `parent` (the side-game list item "BingoLand"), puts
// the table component on it and wires the component's references.
BingoLandUIManager* BuildBingoLandTable(SceneObject* parent, SideGameHost& host);

}  // namespace eggspin
