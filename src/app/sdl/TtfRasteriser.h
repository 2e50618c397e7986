#pragma once
// Text through SDL_ttf, from a font file (a .ttc's face 0, which has Latin and CJK).
#include <map>
#include <string>
#include <tuple>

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
    TTF_Font* Font(int size, bool bold, int outlinePx);

    std::string path_;
    bool started_ = false;
    bool ready_ = false;
    std::string error_;
    std::map<std::tuple<int, bool, int>, FontPtr> fonts_;
    std::string scratch_;
};

}  // namespace eggspin
