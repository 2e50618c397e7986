/*
 * Keeps painted sprites in one binary file between runs. Save writes a marker and a count, then
 * for each sprite its name, level count and levels, each level being width, height, reach and
 * pixels; Load reads the same fields in the same order and checks them against the recipe table. A
 * mismatch or short read discards everything, so a caller gets a full set or none. Numbers are
 * stored as they lie in memory, so the file suits only machines with the same byte order.
 */
#include "app/draw/SpriteCache.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/draw/ArtKey.h"

namespace eggspin {
namespace {

// Eight characters with no closing zero. A change to the layout needs a new marker, or files in
// the old layout would be misread.
constexpr char kMagic[8] = {'E', 'G', 'G', 'S', 'P', 'R', 'T', '1'};
// Checked before a level's pixels are allocated, which bounds one level to 8192 * 8192 * 4 bytes,
// or 256 MiB.
constexpr uint32_t kMostSide = 8192;

// Copies raw bytes, so T must be a plain value without pointers, and Take must be called with the
// same type.
template <class T>
void Put(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Take(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

}  // namespace

// A variable that is set but empty counts as unset. An empty result makes PaintAll skip the cache.
std::string SpriteCache::DefaultDirectory() {
#if defined(__EMSCRIPTEN__)
    return {};
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/eggspin";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.cache/eggspin";
    return {};
#endif
}

std::string SpriteCache::FileIn(const std::string& directory) {
    return directory + "/sprites-" + EGGSPIN_ART_KEY + ".bin";
}

bool SpriteCache::Load(const std::string& file, std::span<const SpriteRecipe> recipes,
                       std::vector<PaintedSprite>& sprites) {
    sprites.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char magic[sizeof kMagic];
    uint32_t count = 0;
    // The count must equal the table's before it is used as a size, so a damaged count cannot
    // cause a huge allocation.
    if (!in.read(magic, sizeof magic) || !std::equal(magic, magic + sizeof magic, kMagic) || !Take(in, count) ||
        count != recipes.size())
        return false;
    sprites.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const SpriteRecipe& r = recipes[i];
        uint32_t nameLength = 0, levels = 0;
        // The length is compared before the string is made, for the same reason. A break here or
        // below leads to the clearing at the end.
        if (!Take(in, nameLength) || nameLength != r.name.size()) break;
        std::string name(nameLength, '\0');
        if (!in.read(name.data(), nameLength) || name != r.name || !Take(in, levels) || levels == 0 || levels > 16)
            break;
        PaintedSprite& s = sprites[i];
        s.levels.resize(levels);
        s.reach.resize(levels);
        bool ok = true;
        for (uint32_t k = 0; k < levels && ok; ++k) {
            PaintedSprite::Level& level = s.levels[k];
            uint32_t w = 0, h = 0;
            // Level 0 must have the recipe's exact size, so a recipe that was resized is painted
            // again; smaller levels are only held within the limits.
            ok = Take(in, w) && Take(in, h) && Take(in, s.reach[k]) && w > 0 && h > 0 && w <= kMostSide &&
                 h <= kMostSide && (k > 0 || (static_cast<int>(w) == r.width && static_cast<int>(h) == r.height));
            if (!ok) break;
            level.width = static_cast<int>(w);
            level.height = static_cast<int>(h);
            level.argb.resize(static_cast<size_t>(w) * h);
            ok = static_cast<bool>(in.read(reinterpret_cast<char*>(level.argb.data()),
                                           static_cast<std::streamsize>(level.argb.size() * sizeof(uint32_t))));
        }
        if (!ok) break;
        // Success is reported only after the last sprite has been read in full.
        if (i + 1 == count) return true;
    }
    sprites.clear();
    return false;
}

bool SpriteCache::Save(const std::string& file, std::span<const SpriteRecipe> recipes,
                       const std::vector<PaintedSprite>& sprites) {
    if (sprites.size() != recipes.size()) return false;
    std::error_code error;
    // The error is not looked at here: if the directory cannot be made, opening the file below
    // fails.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    // A name of its own, so two copies of the game starting at once do not write into one file.
    const auto stamp = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       std::hash<std::thread::id>{}(std::this_thread::get_id());
    const std::string part = file + "." + std::to_string(stamp) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(kMagic, sizeof kMagic);
        Put(out, static_cast<uint32_t>(sprites.size()));
        for (size_t i = 0; i < sprites.size(); ++i) {
            const PaintedSprite& s = sprites[i];
            Put(out, static_cast<uint32_t>(recipes[i].name.size()));
            out.write(recipes[i].name.data(), static_cast<std::streamsize>(recipes[i].name.size()));
            Put(out, static_cast<uint32_t>(s.levels.size()));
            for (size_t k = 0; k < s.levels.size(); ++k) {
                const PaintedSprite::Level& level = s.levels[k];
                Put(out, static_cast<uint32_t>(level.width));
                Put(out, static_cast<uint32_t>(level.height));
                // A missing reach is written as 0, which readers take as no limit.
                Put(out, k < s.reach.size() ? s.reach[k] : 0.0f);
                out.write(reinterpret_cast<const char*>(level.argb.data()),
                          static_cast<std::streamsize>(level.argb.size() * sizeof(uint32_t)));
            }
        }
        // Flushing brings out write errors still held back by buffering, such as a full disk, and
        // a failure from an earlier write shows here too.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, error);
            return false;
        }
    }
    // The stream has closed at the end of its block, so the file is complete before it takes the
    // final name, and a reader does not meet a half-written one under that name.
    std::filesystem::rename(part, file, error);
    if (error) std::filesystem::remove(part, error);
    return !error;
}

}  // namespace eggspin
