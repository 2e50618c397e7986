#pragma once
// The fourteen egg kinds, from the plain white egg to the gold-crowned tenth level.
#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class EggArt {
public:
    static constexpr int kWidth = 144;
    static constexpr int kHeight = 192;
    // kind 0..13, in the order of the egg kinds.
    static void Paint(SpriteCanvas& canvas, int kind);
};

}  // namespace eggspin
