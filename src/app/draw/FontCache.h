#pragma once
// Text textures for labels. The font is opened at a few fixed pixel sizes and
// text is rendered at the next size up, then scaled down, so labels under a
// scale tween do not render a new texture every frame; where asked, a label whose
// size is on the move borrows the nearest size of its text already rendered, so a
// tween renders nothing new until it holds still. Text is drawn in white
// (fill and outline apart) and tinted when drawn, so colour tweens cost nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/draw/DrawDevice.h"
#include "app/draw/RasterImage.h"
#include "app/draw/TextRasteriser.h"
#include "platform/Label.h"
#include "platform/Log.h"

namespace eggspin {

class FontCache {
public:
    struct Text {
        TextureRef fill;
        TextureRef outline;  // empty without the outline effect
        int width = 0;       // of the fill texture, pixels
        int height = 0;
        int outlinePx = 0;  // the outline texture is larger by this on every side
        int pixelSize = 0;  // the font size it was rendered at
        uint64_t lastUsed = 0;
        uint64_t serial = 0;  // never reused, unlike a freed texture's address
    };

    FontCache(DrawDevice& device, TextRasteriser& rasteriser, ILog& log);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool Ready() const { return ready_; }
    // Text at least `pixelSize` tall; nullptr for empty text or when the font is missing. While
    // borrowing, a size the `owner` (the label drawing it) has not held for kSettleFrames is
    // served from the nearest size of the same text already rendered, when there is one.
    const Text* Get(std::string_view text, float pixelSize, bool bold, bool outline, TextAlign align,
                    const void* owner = nullptr);
    // For a front-end whose frames must not wait on a big text (a phone): off, every size is
    // rendered when first asked for, as a single picture of the screen needs.
    void BorrowWhileMoving(bool borrow) { borrow_ = borrow; }
    // Drops the least recently used texts once there are too many.
    void EndFrame();
    size_t CachedTexts() const { return texts_.size(); }

    // The render size used for a wanted pixel size.
    static int SizeStep(float pixelSize);
    static int OutlineFor(int pixelSize) { return std::max(1, (pixelSize + 6) / 12); }
    // Frames a label keeps one size before that size is rendered for it, when another is at hand.
    static constexpr int kSettleFrames = 8;

private:
    struct Key {
        std::string text;
        int size;
        int flags;
    };
    struct KeyView {
        std::string_view text;
        int size;
        int flags;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<size_t>(k.flags) << (sizeof(size_t) * 8 - 8));
        }
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.flags}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.flags}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.flags == y.flags && x.text == y.text;
        }
    };

    // What size a label asked for, since when.
    struct Owner {
        int size = 0;
        uint64_t since = 0;
        uint64_t seen = 0;
    };

    bool Render(Text& out, std::string_view text, int size, bool bold, bool outline, TextAlign align);
    // Whether `owner` has asked for `size` for kSettleFrames frames running.
    bool Settled(const void* owner, int size);
    Text* Nearest(std::string_view text, int size, int flags);

    DrawDevice& device_;
    TextRasteriser& rasteriser_;
    ILog& log_;
    bool ready_ = false;
    bool warnedRender_ = false;
    bool borrow_ = false;
    uint64_t frame_ = 0;
    uint64_t rendered_ = 0;
    std::unordered_map<Key, Text, KeyHash, KeyEqual> texts_;
    std::unordered_map<const void*, Owner> owners_;
    ArgbImage scratch_;
};

}  // namespace eggspin
