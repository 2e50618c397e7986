#pragma once
// What makes the table answer and celebrate: tap sounds, the count-up and coin
// flights of the result window, the big-win moments, the first-run coach marks.
// None of it changes the game; it watches the scene and shows.
namespace eggspin {

class GeneralGameUIManager;
class SceneObject;

namespace scene {

void BuildFeel(SceneObject* canvas, GeneralGameUIManager& controller);

}  // namespace scene
}  // namespace eggspin
