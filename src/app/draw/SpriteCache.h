#pragma once
// The painted sprites kept in a file between runs, so a start does not paint
// them again. The file is named after a key made from the drawing code's
// sources by the build: when the art changes, so does the key, and the old file
// is never read. A file that does not match the recipes it is read for (another
// count, name or size) is ignored and the sprites are painted as usual.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/draw/SpriteArt.h"

namespace eggspin {

struct PaintedSprite {
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> argb;  // straight alpha
    };
    std::vector<Level> levels;
    std::vector<float> reach;  // per level
};

class SpriteCache {
public:
    // Where a player's cache goes ($XDG_CACHE_HOME/eggspin, else ~/.cache/eggspin); empty when
    // there is no such place (no home, a browser).
    static std::string DefaultDirectory();
    // The file for this build's art in `directory`.
    static std::string FileIn(const std::string& directory);

    // The sprites of `recipes`, in their order, from the file; false (and `sprites` empty) when
    // there is none or it does not match.
    static bool Load(const std::string& file, std::span<const SpriteRecipe> recipes,
                     std::vector<PaintedSprite>& sprites);
    // Written beside the file and renamed over it, so a reader never sees half a file.
    static bool Save(const std::string& file, std::span<const SpriteRecipe> recipes,
                     const std::vector<PaintedSprite>& sprites);
};

}  // namespace eggspin
