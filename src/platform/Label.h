#pragma once
// A text label.
#include <optional>
#include <string>

#include "platform/Widget.h"

namespace eggspin {

enum class TextAlign { Left, Center, Right };

class Label : public Cloneable<Label, Widget> {
public:
    std::string text;
    int fontSize = 32;
    bool outline = false;  // the outline effect
    Color outlineColor = Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // What is drawn in place of the text for a while (a number still counting up); the text stays the truth.
    std::optional<std::string> shown;

    const std::string& ShownText() const { return shown ? *shown : text; }
};

}  // namespace eggspin
