#pragma once
// Text through SDL_ttf, from a font file (a .ttc's face 0, which has Latin and CJK).
#include <string>

#include "app/draw/TextRasteriser.h"
#include "app/sdl/SdlDeleter.h"

namespace eggspin {

class TtfRasteriser final : public TextRasteriser {
public:
    explicit TtfRasteriser(std::string fontPath);
    ~TtfRasteriser() override;
    TtfRasteriser(const TtfRasteriser&) = delete;
    TtfRasteriser& operator=(const TtfRasteriser&) = delete;

    bool Ready() const override { return ready_; }
    bool Render(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align,
                ArgbImage& out) override;
    std::string Error() const override { return error_; }

private:
    // The one face, set to this size and look. A face of its own for each would keep the font's
    // tables and glyph caches once per size (a CJK font's are large): megabytes for every size a
    // round shows. Texts are rendered once and kept, so setting the face again costs little.
    TTF_Font* Font(int size, bool bold, int outlinePx);

    std::string path_;
    bool started_ = false;
    bool ready_ = false;
    std::string error_;
    FontPtr font_;
    int size_ = 0, outlinePx_ = 0;
    bool bold_ = false;
    std::string scratch_;
};

}  // namespace eggspin
