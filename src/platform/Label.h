#pragma once
// A text label.
#include <string>

#include "platform/Widget.h"

namespace eggspin {

enum class TextAlign { Left, Center, Right };

class Label : public Cloneable<Label, Widget> {
public:
    std::string text;
    int fontSize = 32;
    bool outline = false;            // the outline effect
    Color outlineColor = Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

}  // namespace eggspin
