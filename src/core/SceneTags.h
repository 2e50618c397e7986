#pragma once
// The tags the round's logic finds scene objects by; the scene builders set them.
#include <string_view>

namespace eggspin::SceneTags {

inline constexpr std::string_view NumberPanel = "NumberPanel";
inline constexpr std::string_view Ball = "Ball";

}  // namespace eggspin::SceneTags
