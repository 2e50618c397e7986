/*
 * Serves text textures to labels from a map keyed by text, size step and style flags. Get rounds
 * the wanted size up to a step, updates the owner's size history through Settled, then returns a
 * cached entry, a borrowed one from Nearest, or a fresh one from Render. The frame counter stamps
 * both maps, so settling and eviction depend on EndFrame closing each frame. A pointer from Get
 * holds until EndFrame evicts its entry.
 */
#include "app/draw/FontCache.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace eggspin {
namespace {

constexpr size_t kMaxTexts = 600;
constexpr std::array<int, 24> kSteps = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36,  40,
                                        48, 56, 64, 72, 80, 96, 112, 128, 144, 160, 192, 224};

int AlignFlag(TextAlign a) { return a == TextAlign::Left ? 0 : a == TextAlign::Right ? 2 : 1; }

}  // namespace

// Takes the first step that is large enough, so 21 gives 24. Past the end of the table the largest
// step serves: 300 gives 224.
int FontCache::SizeStep(float pixelSize) {
    for (int s : kSteps)
        if (static_cast<float>(s) >= pixelSize) return s;
    return kSteps.back();
}

FontCache::FontCache(DrawDevice& device, TextRasteriser& rasteriser, ILog& log)
    : device_(device), rasteriser_(rasteriser), log_(log) {
    ready_ = rasteriser_.Ready();
    // Said up front, so a missing font shows at start-up rather than at the first label.
    if (!ready_) log_.Error("FontCache: " + rasteriser_.Error());
}

FontCache::~FontCache() = default;

bool FontCache::Render(Text& out, std::string_view text, int size, bool bold, bool outline, TextAlign align) {
    // Both passes refill scratch_, so each texture is made before the next pass overwrites the
    // pixels.
    auto draw = [&](int outlinePx) -> TextureRef {
        if (!rasteriser_.Render(text, size, bold, outlinePx, align, scratch_)) return nullptr;
        return device_.MakeTexture(scratch_.width, scratch_.height, scratch_.pixels.data());
    };
    out.fill = draw(0);
    if (!out.fill) return false;
    out.width = out.fill->width;
    out.height = out.fill->height;
    out.pixelSize = size;
    if (outline) {
        out.outlinePx = OutlineFor(size);
        out.outline = draw(out.outlinePx);
        // A failed outline still leaves a usable fill, and zero keeps the margin in step with the
        // missing texture.
        if (!out.outline) out.outlinePx = 0;
    }
    return true;
}

bool FontCache::Settled(const void* owner, int size) {
    Owner& o = owners_[owner];
    // Not drawn last frame: it starts again from here.
    if (o.size != size || o.seen + 1 < frame_) {
        o.size = size;
        o.since = frame_;
    }
    o.seen = frame_;
    // A size first asked for in frame 10 settles in frame 18. A new owner starts with size 0,
    // which no step equals, so its count begins at once.
    return frame_ - o.since >= static_cast<uint64_t>(kSettleFrames);
}

FontCache::Text* FontCache::Nearest(std::string_view text, int size, int flags) {
    // The smallest larger size (drawn smaller, it stays sharp), else the largest smaller one.
    Text* below = nullptr;
    for (int s : kSteps) {
        auto it = texts_.find(KeyView{text, s, flags});
        if (it == texts_.end()) continue;
        if (s > size) return &it->second;
        below = &it->second;
    }
    return below;
}

const FontCache::Text* FontCache::Get(std::string_view text, float pixelSize, bool bold, bool outline, TextAlign align,
                                      const void* owner) {
    if (!ready_ || text.empty()) return nullptr;
    const int size = SizeStep(pixelSize);
    // Bit 0 is bold, bit 1 outline, and the alignment sits above them: bold, outlined and
    // right-aligned gives 1 + 2 + 8 = 11.
    const int flags = (bold ? 1 : 0) | (outline ? 2 : 0) | (AlignFlag(align) << 2);
    // Runs before the lookup, so the owner's history is kept up on cache hits too.
    const bool settled = !borrow_ || !owner || Settled(owner, size);
    if (auto it = texts_.find(KeyView{text, size, flags}); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // A big outlined text costs a frame or more to render: a size on the move borrows one at hand.
    if (!settled) {
        if (Text* near = Nearest(text, size, flags)) {
            near->lastUsed = frame_;
            return near;
        }
    }
    Text t;
    if (!Render(t, text, size, bold, outline, align)) {
        // A failed text is not cached, so the next call tries again; the flag keeps that from
        // logging each time.
        if (!warnedRender_) {
            log_.Warning("FontCache: cannot render text: " + rasteriser_.Error());
            warnedRender_ = true;
        }
        return nullptr;
    }
    t.lastUsed = frame_;
    t.serial = ++rendered_;
    return &texts_.emplace(Key{std::string(text), size, flags}, std::move(t)).first->second;
}

void FontCache::EndFrame() {
    ++frame_;
    // Settled would restart the count of an owner that missed a frame anyway, so dropping it loses
    // nothing.
    if (owners_.size() > kMaxTexts)
        for (auto it = owners_.begin(); it != owners_.end();)
            it = it->second.seen + 1 < frame_ ? owners_.erase(it) : std::next(it);
    if (texts_.size() <= kMaxTexts) return;
    // Keep the newest three quarters; texts drawn this frame are always among them.
    std::vector<uint64_t> stamps;
    stamps.reserve(texts_.size());
    for (const auto& [k, t] : texts_) stamps.push_back(t.lastUsed);
    const size_t drop = texts_.size() - kMaxTexts * 3 / 4;
    // With 601 texts, drop is 601 - 450 = 151 and the stamp at sorted place 151 becomes the
    // cutoff. Ties with it survive, so more than 450 may remain.
    std::nth_element(stamps.begin(), stamps.begin() + static_cast<long>(drop), stamps.end());
    const uint64_t cutoff = stamps[drop];
    // frame_ has already moved on, so a text used in the frame just ended has lastUsed + 1 ==
    // frame_ and stays.
    for (auto it = texts_.begin(); it != texts_.end();)
        it = it->second.lastUsed < cutoff && it->second.lastUsed + 1 < frame_ ? texts_.erase(it) : std::next(it);
}

}  // namespace eggspin
