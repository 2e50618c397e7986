#pragma once
// What the player can tap and read right now, in canvas units: for the page's
// test hooks and the layout checks that hold every screen to the minimums.
#include <string>
#include <vector>

#include "platform/Screen.h"

namespace eggspin {

class Button;
class SceneObject;
class World;

struct TapTarget {
    std::string name;  // the button's object
    CanvasRect area;   // its hit area
    int depth = 0;     // drawn above the ones below it
    const Button* button = nullptr;
};

struct ShownText {
    std::string text;
    float fontUnits = 0;  // the font's size on the canvas, the object's scale applied
    CanvasRect box;
    const SceneObject* object = nullptr;
};

// Every button that takes a tap now: active, enabled, with a handler, on the canvas, and
// the topmost window's own while one is open.
std::vector<TapTarget> TapTargets(const World& world);
// Every text drawn now below `root`: active, not see-through, on the canvas.
std::vector<ShownText> ShownTexts(const World& world, const SceneObject& root);

}  // namespace eggspin
