#pragma once
// Text through stb_truetype, from a font file (a .ttf, or a .ttc's face 0), for
// front-ends without SDL_ttf. Bold is drawn by widening each glyph, the outline
// by growing the text's coverage by the outline's width, as SDL_ttf does.
#include <memory>
#include <string>
#include <vector>

#include "app/draw/TextRasteriser.h"

namespace eggspin {

class StbTextRasteriser final : public TextRasteriser {
public:
    explicit StbTextRasteriser(const std::string& fontPath);
    // The font from its file's bytes.
    StbTextRasteriser(std::vector<unsigned char> fontData, const std::string& name);
    ~StbTextRasteriser() override;
    StbTextRasteriser(const StbTextRasteriser&) = delete;
    StbTextRasteriser& operator=(const StbTextRasteriser&) = delete;

    bool Ready() const override { return font_ != nullptr; }
    bool Render(std::string_view text, int pixelSize, bool bold, int outlinePx, TextAlign align,
                ArgbImage& out) override;
    std::string Error() const override { return error_; }

    // Glyphs the font lacks are taken from this one, a part of the same font (same metrics and
    // size) cut apart from it, so a download can carry the glyphs most screens need first.
    bool AddMoreGlyphs(std::vector<unsigned char> fontData);
    // Every character of the text has a glyph.
    bool Covers(std::string_view text) const;
    // Characters drawn so far without a glyph (as the font's empty box).
    long MissedGlyphs() const { return missed_; }

private:
    struct Font;
    struct Glyph;
    void Open(const std::string& name);
    Glyph Find(uint32_t codePoint) const;
    std::vector<unsigned char> data_, moreData_;
    std::unique_ptr<Font> font_, more_;
    std::string error_;
    long missed_ = 0;
    // The coverage grown by a disc of radius r into grown_: the outline.
    void GrowByDisc(int width, int height, int r);

    std::vector<uint8_t> coverage_, glyph_, grown_, runs_;
};

}  // namespace eggspin
