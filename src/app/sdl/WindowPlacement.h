#pragma once
// Where the game window opens: in the display's orientation (16:9 on a landscape
// screen, 9:16 on a portrait one) at the largest size that fits its usable area (at
// most 90 % of its height), or where the player left it last time, kept in a small
// text file next to the save.
#include <filesystem>
#include <optional>
#include <span>

namespace eggspin {

struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

class WindowPlacement {
public:
    static constexpr const char* kFileName = "window.txt";
    static constexpr int kMinWidth = 180;  // the window's minimum size
    static constexpr int kMinHeight = 320;

    // The largest window of the usable area's orientation (16:9 or 9:16) no taller than 90 % of
    // `usable` and no wider than it, centred in it.
    static ScreenRect BestFit(const ScreenRect& usable);

    // A remembered placement, if it still suits one of the displays' usable areas: its top
    // edge (the title bar) lies on one, and it is cut to that area's size. Otherwise none.
    static std::optional<ScreenRect> Reuse(const ScreenRect& saved, std::span<const ScreenRect> usable);

    // The file holds one line "x y w h"; a missing or unreadable file is no placement.
    static std::optional<ScreenRect> Load(const std::filesystem::path& file);
    static bool Save(const std::filesystem::path& file, const ScreenRect& placement);
};

}  // namespace eggspin
