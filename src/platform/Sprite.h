#pragma once
// An image from the atlas, chosen by sprite name; can be partly filled.
#include <string>

#include "platform/Widget.h"

namespace eggspin {

class Sprite : public Cloneable<Sprite, Widget> {
public:
    std::string spriteName;
    float fillAmount = 1;  // 0..1, for fill tweens
};

}  // namespace eggspin
