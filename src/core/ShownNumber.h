#pragma once
// Numbers read back from the scene: a cell's label, a panel's name.
#include <cstdint>
#include <string_view>

namespace eggspin {

class Label;

// The whole decimal number the text is, or 0 when it is anything else.
int32_t wholeNumberIn(std::string_view text);

// The number a cell shows, read back from its label; 0 when it shows none.
int32_t numberShownBy(const Label* label);

}  // namespace eggspin
