/*
 * Turns the recipe table into device textures, each with a chain of smaller levels. Pixels come
 * from the cache file or from painting on several threads, which needs no device; the constructors
 * then upload them on the calling thread, or leave recipes pending until a name is asked for.
 * Finished sprites live in a map whose elements do not move, so references handed out stay valid
 * while the atlas lives. Newly painted sprites are saved by a background thread that the
 * destructor waits for.
 */
#include "app/draw/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "app/draw/SoftRaster.h"
#include "app/draw/SpriteCache.h"

namespace eggspin {
namespace {

// Averages each 2 x 2 block into one pixel, with sides rounded down but at least 1. One opaque red
// pixel (255) beside three clear ones gives red 255 / 1 = 255 and alpha 1 / 4 * 255 + 0.5 = 64.25,
// stored as 64: the red stays full and only the coverage drops.
RgbaImage Halve(const RgbaImage& src) {
    RgbaImage out(std::max(1, src.width / 2), std::max(1, src.height / 2));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Colours weighted by alpha, so transparent neighbours do not darken edges.
            float rgb[3] = {0, 0, 0}, alpha = 0, plain[3] = {0, 0, 0};
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters for a side of 1 pixel, where the second sample would fall
                    // outside; the same pixel is then counted twice. For a longer odd side the
                    // last row or column is left out.
                    const int sx = std::min(src.width - 1, x * 2 + dx), sy = std::min(src.height - 1, y * 2 + dy);
                    const uint8_t* p = src.At(sx, sy);
                    const float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c) {
                        rgb[c] += p[c] * a;
                        // The unweighted sum is for blocks that are wholly clear, where dividing
                        // by alpha would divide by zero; the hidden colour is carried on to the
                        // smaller level.
                        plain[c] += p[c];
                    }
                    alpha += a;
                    ++n;
                }
            uint8_t* d = out.At(x, y);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(alpha > 0 ? std::min(255.0f, rgb[c] / alpha + 0.5f) : plain[c] / n + 0.5f);
            d[3] = static_cast<uint8_t>(std::min(255.0f, alpha / n * 255.0f + 0.5f));
        }
    return out;
}

}  // namespace

// With a longer side of 128 and 30 pixels wanted, 64 and 32 still suffice but 16 does not, so the
// result is level 2. A size above level 0 gives 0, and a size of zero gives the last level. With
// no levels it returns 0, so the caller must check for that before indexing, as ForSize does.
size_t AtlasSprite::LevelFor(float screenPx) const {
    size_t k = 0;
    float size = static_cast<float>(std::max(width, height));
    while (k + 1 < levels.size() && size * 0.5f >= screenPx) {
        size *= 0.5f;
        ++k;
    }
    return k;
}

// Packs R, G, B, A bytes into one number with alpha on top, leaving the colours unmultiplied: 226,
// 44, 64, 255 becomes 0xFFE22C40.
std::vector<uint32_t> SpriteAtlas::ToArgb(const RgbaImage& image) {
    std::vector<uint32_t> argb(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        argb[i] = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
                  (static_cast<uint32_t>(p[1]) << 8) | p[2];
    }
    return argb;
}

// Distances are divided by the width and height separately, so an oblong image is measured as a
// square of side 1. In a 128 pixel square, a texel at the middle of the right edge gives (64 + 1)
// / 128, about 0.51, while a painted corner gives about 0.72 and so returns 0. A wholly clear
// image returns 0 too, which sets no limit.
float SpriteAtlas::ReachOf(const RgbaImage& image) {
    if (image.Empty()) return 0;
    // The far corner of each painted texel, one texel further for filtering.
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    float farthest = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] == 0) continue;
            const float dx = (std::max(std::fabs(x - w / 2), std::fabs(x + 1 - w / 2)) + 1) / w;
            const float dy = (std::max(std::fabs(y - h / 2), std::fabs(y + 1 - h / 2)) + 1) / h;
            farthest = std::max(farthest, dx * dx + dy * dy);
        }
    const float reach = std::sqrt(farthest);
    // Past the corners of the square of sides 1, a circle says nothing the quad does not.
    return reach < 0.7f ? reach : 0;
}

// Halves while the shorter side is at least 16, so a 128 pixel square gets 128, 64, 32, 16 and 8,
// and an 8 x 64 image keeps its one level.
std::vector<RgbaImage> SpriteAtlas::MipChain(RgbaImage base, bool sliced) {
    std::vector<RgbaImage> chain;
    chain.push_back(std::move(base));
    if (sliced) return chain;
    while (std::min(chain.back().width, chain.back().height) >= 16) chain.push_back(Halve(chain.back()));
    return chain;
}

// The result lists sprites in table order. Sprites painted here keep plain colours even when
// premultiply is asked for, because the constructor still has to save them in that form; the
// premultiplied flag tells it which kind it got.
SpriteAtlas::Painted SpriteAtlas::PaintAll(const std::string& cacheDirectory, bool premultiply) {
    const auto recipes = SpriteArt::All();
    Painted painted;
    painted.cacheFile = cacheDirectory.empty() ? std::string() : SpriteCache::FileIn(cacheDirectory);
    painted.fromCache = !painted.cacheFile.empty() && SpriteCache::Load(painted.cacheFile, recipes, painted.sprites);
    if (painted.fromCache) {
        // Nothing to save: the colours can be made the raster's here, off the caller's way.
        if (premultiply)
            for (PaintedSprite& sprite : painted.sprites)
                for (PaintedSprite::Level& level : sprite.levels)
                    SoftRaster::Premultiply(level.argb.data(), level.argb.size());
        painted.premultiplied = premultiply;
        return painted;
    }
    // All slots exist before the threads start, so the vector never reallocates under them and
    // each thread writes only the slots it claimed.
    painted.sprites.assign(recipes.size(), {});
    // Painting is plain arithmetic on separate buffers: spread it over the cores.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The shared counter hands out each index once, so a thread that drew small sprites simply
        // takes more of them.
        for (size_t i = next++; i < recipes.size(); i = next++) painted.sprites[i] = PaintOne(recipes[i]);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    const unsigned cores = 1;  // a browser page without workers has the one thread
#else
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
#endif
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does a share itself. The joins must come before the
    // return, as the workers use local variables by reference.
    for (unsigned i = 1; i < cores; ++i) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    return painted;
}

SpriteAtlas::SpriteAtlas(DrawDevice& device, ILog& log, const std::string& cacheDirectory)
    : SpriteAtlas(device, log, PaintAll(cacheDirectory)) {}

SpriteAtlas::SpriteAtlas(DrawDevice& device, ILog& log, Painted painted) : device_(device), log_(log) {
    const auto recipes = SpriteArt::All();
    fromCache_ = painted.fromCache;
    if (painted.sprites.size() != recipes.size())
        painted.sprites.resize(recipes.size());  // a recipe short: painted now
    for (size_t i = 0; i < recipes.size(); ++i) {
        if (painted.sprites[i].levels.empty())
            Add(recipes[i], PaintOne(recipes[i]));
        else if (painted.premultiplied)
            AddPremultiplied(recipes[i], std::move(painted.sprites[i]));
        else
            Add(recipes[i], painted.sprites[i]);
    }
    // The map's elements keep their address when it grows, so this pointer stays good.
    fallback_ = &sprites_.find(SpriteArt::kFallback)->second;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    // Written while the game starts: the next start reads them instead of painting.
    if (!fromCache_ && !painted.cacheFile.empty())
        saver_ = std::thread([&log, cacheFile = painted.cacheFile, recipes, sprites = std::move(painted.sprites)] {
            if (!SpriteCache::Save(cacheFile, recipes, sprites))
                log.Warning("SpriteAtlas: cannot keep the painted sprites in " + cacheFile);
        });
#endif
}

// The pending names are views into the static table, so they need no copies. The fallback is
// painted last here, once its recipe is pending, and before any unknown name can need it.
SpriteAtlas::SpriteAtlas(DrawDevice& device, ILog& log, Lazily) : device_(device), log_(log) {
    for (const SpriteRecipe& r : SpriteArt::All()) pending_.emplace(r.name, r);
    fallback_ = &Get(SpriteArt::kFallback);
}

// Fills reach and levels in step, so index k means the same level in both. It uses no member,
// which lets the worker threads call it.
PaintedSprite SpriteAtlas::PaintOne(const SpriteRecipe& recipe) {
    PaintedSprite painted;
    for (RgbaImage& level : MipChain(SpriteArt::Paint(recipe), recipe.slicePx > 0)) {
        painted.reach.push_back(ReachOf(level));
        painted.levels.push_back({level.width, level.height, ToArgb(level)});
    }
    return painted;
}

// Stops at the first texture that fails, since skipping one would break the rule that each level
// is half the one before. The larger levels stay usable; if level 0 fails, ForSize returns null.
template <class Levels, class MakeTexture>
AtlasSprite& SpriteAtlas::Keep(const SpriteRecipe& r, std::vector<float> reach, Levels& levels, MakeTexture make) {
    AtlasSprite s;
    s.width = r.width;
    s.height = r.height;
    s.slicePx = r.slicePx;
    s.sliceUnits = r.sliceUnits;
    s.fill = r.fill;
    s.reach = std::move(reach);
    for (auto& level : levels) {
        TextureRef t = make(level);
        if (!t) {
            log_.Error(std::string("SpriteAtlas: cannot create a texture for ") + std::string(r.name));
            break;
        }
        s.levels.push_back(std::move(t));
    }
    return sprites_.insert_or_assign(std::string(r.name), std::move(s)).first->second;
}

// Leaves the painted pixels untouched, because the constructor may still hand them to the saving
// thread.
AtlasSprite& SpriteAtlas::Add(const SpriteRecipe& r, const PaintedSprite& painted) {
    return Keep(r, painted.reach, painted.levels, [this](const PaintedSprite::Level& level) {
        return device_.MakeTexture(level.width, level.height, level.argb.data());
    });
}

// Gives up the pixel buffers, so the painted sprite must not be used afterwards.
AtlasSprite& SpriteAtlas::AddPremultiplied(const SpriteRecipe& r, PaintedSprite&& painted) {
    return Keep(r, std::move(painted.reach), painted.levels, [this](PaintedSprite::Level& level) {
        return device_.AdoptTexture(level.width, level.height, std::move(level.argb));
    });
}

bool SpriteAtlas::PaintPending() {
    if (pending_.empty()) return false;
    // Copied, because the erase destroys the stored recipe. The map has no set order, so neither
    // does the painting.
    const SpriteRecipe recipe = pending_.begin()->second;
    pending_.erase(pending_.begin());
    Add(recipe, PaintOne(recipe));
    return true;
}

SpriteAtlas::~SpriteAtlas() {
    // Destroying a thread that is still joinable ends the program, and the saving thread also uses
    // the caller's log.
    if (saver_.joinable()) saver_.join();
}

// A pending sprite is painted and uploaded within this call, so its first use costs more than
// later ones.
const AtlasSprite& SpriteAtlas::Get(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (auto it = pending_.find(name); it != pending_.end()) {
        const SpriteRecipe recipe = it->second;
        pending_.erase(it);
        return Add(recipe, PaintOne(recipe));
    }
    if (unknownLogged_.find(name) == unknownLogged_.end()) {
        unknownLogged_.emplace(name);
        log_.Warning(std::string("SpriteAtlas: no sprite named \"") + std::string(name) + "\", drawing a plain panel");
    }
    return *fallback_;
}

}  // namespace eggspin
