#pragma once
// The game's own picture: a golden egg on the green disk with its red and blue
// panels and a ball, on a night-blue rounded square. The window shows it and the
// build writes it out as the installed icon, so the two are one picture.
#include "app/draw/RgbaImage.h"

namespace eggspin {

class AppIcon {
public:
    static RgbaImage Paint(int size);
};

}  // namespace eggspin
