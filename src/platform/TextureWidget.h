#pragma once
// A whole image (not from the atlas), chosen by texture name.
#include <string>

#include "platform/Widget.h"

namespace eggspin {

class TextureWidget : public Cloneable<TextureWidget, Widget> {
public:
    std::string textureName;
};

}  // namespace eggspin
