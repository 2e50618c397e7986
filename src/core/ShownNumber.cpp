/*
 * Parses with std::from_chars, so leading spaces, a plus sign, trailing characters, empty text and
 * values beyond 32 bits all give 0, the same as a real zero.
 */
#include "core/ShownNumber.h"

#include <charconv>

#include "platform/Label.h"

namespace eggspin {

int32_t wholeNumberIn(std::string_view text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

int32_t numberShownBy(const Label* label) { return label == nullptr ? 0 : wholeNumberIn(label->text); }

}  // namespace eggspin
