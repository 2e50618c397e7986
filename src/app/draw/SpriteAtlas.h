#pragma once
// Textures for every sprite name, painted procedurally once at start-up. Each
// sprite keeps a chain of smaller copies so small drawings stay smooth on every
// backend; unknown names get a tinted rounded rectangle (logged once per name).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/RasterImage.h"
#include "app/draw/RgbaImage.h"
#include "app/draw/SpriteArt.h"
#include "app/draw/SpriteCache.h"
#include "platform/Log.h"

namespace eggspin {

struct AtlasSprite {
    int width = 0;  // level 0, pixels
    int height = 0;
    int slicePx = 0;
    float sliceUnits = 0;
    SpriteFillStyle fill = SpriteFillStyle::Horizontal;
    std::vector<TextureRef> levels;  // level k is about (width >> k) x (height >> k)
    // How far from the centre each level's painted pixels go, filtering included, in texture
    // sizes (0.5 reaches the middle of an edge); 0 when they reach the corners anyway.
    std::vector<float> reach;

    // The smallest level that still has `screenPx` pixels along the longer side.
    size_t LevelFor(float screenPx) const;
    const Texture* ForSize(float screenPx) const { return levels.empty() ? nullptr : levels[LevelFor(screenPx)].get(); }
    float ReachAt(size_t level) const { return level < reach.size() ? reach[level] : 0; }
};

class SpriteAtlas {
public:
    // Every sprite's pixels, before there is a device to upload them to: with a cache directory,
    // those an earlier run of the same art painted are read from there. Plain work on memory, so
    // a window can be opened meanwhile.
    // With `premultiply` (for a device that draws in memory), sprites read from the cache come
    // with their colours times alpha, as the raster keeps them.
    struct Painted {
        std::vector<PaintedSprite> sprites;  // in the order of SpriteArt::All()
        bool fromCache = false;
        bool premultiplied = false;
        std::string cacheFile;  // where sprites painted now are kept for the next run
    };
    static Painted PaintAll(const std::string& cacheDirectory, bool premultiply = false);

    // With a cache directory, the sprites painted by an earlier run of the same art are read
    // from there, and sprites painted now are written there (on a thread of its own).
    SpriteAtlas(DrawDevice& device, ILog& log, const std::string& cacheDirectory = {});
    // The sprites painted ahead, uploaded.
    SpriteAtlas(DrawDevice& device, ILog& log, Painted painted);
    // Painted when first asked for instead (PaintPending paints the rest little by little): a
    // page on one thread shows its first frame sooner.
    struct Lazily {};
    SpriteAtlas(DrawDevice& device, ILog& log, Lazily);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;
    bool FromCache() const { return fromCache_; }

    // The sprite of that name, or the fallback for names the atlas cannot draw.
    const AtlasSprite& Get(std::string_view name);
    bool Has(std::string_view name) const {
        return sprites_.find(name) != sprites_.end() || pending_.find(name) != pending_.end();
    }
    size_t Size() const { return sprites_.size() + pending_.size(); }
    // Paints one sprite not yet asked for; false when all are painted.
    bool PaintPending();

    // Level 0 and its halvings down to a few pixels (sliced sprites keep only level 0,
    // since their border must stay sharp).
    static std::vector<RgbaImage> MipChain(RgbaImage base, bool sliced);
    // How far from the centre the image's painted pixels go (see AtlasSprite::reach).
    static float ReachOf(const RgbaImage& image);
    static std::vector<uint32_t> ToArgb(const RgbaImage& image);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    // The recipe's sprite from its painted levels, uploaded.
    AtlasSprite& Add(const SpriteRecipe& recipe, const PaintedSprite& painted);
    // The same, the levels' pixels taken as they are (premultiplied).
    AtlasSprite& AddPremultiplied(const SpriteRecipe& recipe, PaintedSprite&& painted);
    // The recipe's sprite with a texture made of each level.
    template <class Levels, class MakeTexture>
    AtlasSprite& Keep(const SpriteRecipe& recipe, std::vector<float> reach, Levels& levels, MakeTexture make);
    static PaintedSprite PaintOne(const SpriteRecipe& recipe);

    DrawDevice& device_;
    ILog& log_;
    std::unordered_map<std::string, AtlasSprite, NameHash, std::equal_to<>> sprites_;
    std::unordered_map<std::string_view, SpriteRecipe> pending_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> unknownLogged_;
    const AtlasSprite* fallback_ = nullptr;
    bool fromCache_ = false;
    std::thread saver_;
};

}  // namespace eggspin
