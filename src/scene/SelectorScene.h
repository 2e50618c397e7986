#pragma once
// The side-game selector: a horizontal centring list with one item per side
// game ("BingoLand", "Sugoroku", "ColorBlast", "RockCrush", a ring in that
// order), their logos, next-game hints, rule windows and the rule button.
// The side-game tables put their boards under the item objects, whose centre
// is the centre of the side-game area.
namespace eggspin {
class NormalGameManager;
class SceneObject;
}  // namespace eggspin

namespace eggspin::scene {

namespace Selector {
inline constexpr float kCellSize = 720;  // one side game fills the area at a time
inline constexpr float kItemRestScale = 0.92f;
inline constexpr float kItemCentreGain = 0.08f;  // the centred item is drawn at full size
}  // namespace Selector

// "NormalGame" at the origin of parent, which sits at the centre of the side-game area.
NormalGameManager* BuildSelector(SceneObject* parent);

}  // namespace eggspin::scene
