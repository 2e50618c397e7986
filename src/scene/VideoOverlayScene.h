#pragma once
// Builds the full-screen ad overlay: a dark screen over the whole canvas that
// swallows every tap below it, the caption, the countdown and the close button.
namespace eggspin {

class SceneObject;
class VideoOverlay;

// Builds the overlay under the canvas root, puts its component on it and wires it.
VideoOverlay* BuildVideoOverlay(SceneObject* canvas);

}  // namespace eggspin
