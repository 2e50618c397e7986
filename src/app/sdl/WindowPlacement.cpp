#include "app/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace eggspin {

ScreenRect WindowPlacement::BestFit(const ScreenRect& usable) {
    // The screen's own orientation: the game lays itself out either way round.
    const bool wide = usable.w > usable.h;
    const int across = wide ? 16 : 9, down = wide ? 9 : 16;
    int h = usable.h * 9 / 10;
    int w = h * across / down;
    if (w > usable.w) {
        w = usable.w;
        h = w * down / across;
    }
    w = std::max(w, kMinWidth);
    h = std::max(h, kMinHeight);
    return {usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h};
}

std::optional<ScreenRect> WindowPlacement::Reuse(const ScreenRect& saved, std::span<const ScreenRect> usable) {
    if (saved.w < kMinWidth || saved.h < kMinHeight) return std::nullopt;
    // Enough of the title bar to grab it: 64 points of the top edge inside one area.
    constexpr int kGrab = 64;
    for (const ScreenRect& area : usable) {
        const int left = std::max(saved.x, area.x), right = std::min(saved.x + saved.w, area.x + area.w);
        if (saved.y < area.y || saved.y >= area.y + area.h || right - left < kGrab) continue;
        // The player's size where the area takes it, moved just enough to lie inside it.
        ScreenRect fitted = saved;
        fitted.w = std::min(saved.w, area.w);
        fitted.h = std::min(saved.h, area.h);
        fitted.x = std::clamp(saved.x, area.x, area.x + area.w - fitted.w);
        fitted.y = std::clamp(saved.y, area.y, area.y + area.h - fitted.h);
        return fitted;
    }
    return std::nullopt;
}

std::optional<ScreenRect> WindowPlacement::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return std::nullopt;
    std::istringstream fields(line);
    ScreenRect r;
    std::string rest;
    if (!(fields >> r.x >> r.y >> r.w >> r.h) || (fields >> rest)) return std::nullopt;
    // Sizes beyond any screen are a damaged file, not a place to open a window.
    constexpr int kLimit = 1 << 16;
    if (r.w <= 0 || r.h <= 0 || r.w > kLimit || r.h > kLimit || std::abs(r.x) > kLimit || std::abs(r.y) > kLimit)
        return std::nullopt;
    return r;
}

bool WindowPlacement::Save(const std::filesystem::path& file, const ScreenRect& p) {
    // Written aside and renamed, so a crash never leaves half a line.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << p.x << " " << p.y << " " << p.w << " " << p.h << "\n";
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    return !error;
}

}  // namespace eggspin
