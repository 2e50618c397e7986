#pragma once
// Pieces that more than one game board is built from: the chance games' 5 x 5
// number board, and the bingo cards' hint ring and "BINGO!" burst.
#include <functional>
#include <string>
#include <string_view>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {

// How a 5 x 5 number board looks.
struct NumberBoardLook {
    float pitch;
    float cellSize;
    Color frameColor;
    Color cellColor;
    std::string_view numberName;  // the object name of each cell's number
    int fontSize;
    Color numberOutline;
};

// Numbers 1 to `count`, five to a row from the top left: each cell a plate, the
// gem sprite "Black" that shows its hits, and its number. `eachCell` gets the
// index and the cell to wire it up.
inline SceneObject* MakeNumberBoard(SceneObject* parent, std::string name, Vec2 center, int count,
                                    const NumberBoardLook& look,
                                    const std::function<void(int, SceneObject*)>& eachCell) {
    SceneObject* board = Make(parent, std::move(name), center);
    AddSprite(board, SpriteNames::PanelFrame, 5 * look.pitch + 14, 5 * look.pitch + 14, look.frameColor,
              Depth::kBoard + 1);
    for (int k = 0; k < count; ++k) {
        const Vec2 at{(static_cast<float>(k % 5) - 2) * look.pitch, (2 - static_cast<float>(k / 5)) * look.pitch};
        SceneObject* cell = Make(board, std::to_string(k + 1), at);
        AddSprite(cell, SpriteNames::Panel, look.cellSize, look.cellSize, look.cellColor, Depth::kBoard + 2);
        MakeSprite(cell, "Black", {0, 0}, Global::JACKPOT_ITEM_SPRITE_NAME[0], look.cellSize - 6, look.cellSize - 6,
                   Color::White(), Depth::kBoard + 3);
        MakeOutlinedLabel(cell, std::string(look.numberName), {0, 0}, std::to_string(k + 1), look.fontSize,
                          Color::White(), Depth::kBoard + 4, look.cellSize, look.cellSize, look.numberOutline);
        eachCell(k, cell);
    }
    return board;
}

// A ring that bobs and breathes on a cell that would complete a line.
inline SceneObject* MakeHintRing(SceneObject* cell, std::string name, float size, float bob) {
    SceneObject* ring = Make(cell, std::move(name));
    AddSprite(ring, SpriteNames::Ring, size, size, Color::Rgba8(40, 120, 255), Depth::kBoard + 2);
    Tween* bobbing = AddPositionTween(ring, {0, -bob, 0}, {0, bob, 0}, 0.45f);
    bobbing->style = TweenStyle::PingPong;
    bobbing->curve = TweenCurve::EaseInOut;
    Tween* breathe = AddScaleTween(ring, 0.9f, 1.06f, 0.6f, TweenCurve::EaseInOut);
    breathe->style = TweenStyle::PingPong;
    return ring;
}

// The "BINGO!" burst over a completed card: a gold star and the word, popping in; hidden until played.
inline SceneObject* MakeBingoBurst(SceneObject* parent, std::string name, Vec2 pos, float starSize) {
    SceneObject* burst = Make(parent, std::move(name), pos);
    AddSprite(burst, SpriteNames::Star, starSize, starSize, Color::Rgba8(255, 214, 64), Depth::kBoardTop + 2);
    MakeOutlinedLabel(burst, "Text", {0, -6}, "BINGO!", 76, Color::White(), Depth::kBoardTop + 3, 360, 100,
                      Color::Rgba8(137, 38, 4));
    AddScaleTween(burst, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    burst->SetActive(false);
    return burst;
}

}  // namespace eggspin::scene
