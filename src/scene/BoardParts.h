#pragma once
// Pieces that more than one game board is built from: the chance games' 5 x 5
// number board, the bingo cards' hint ring and "BINGO!" burst, and the side
// games' win notice.
#include <functional>
#include <string>
#include <string_view>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/Look.h"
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

// How a side game's win notice looks: a plate, a title, and the coin with the amount won beside it.
struct WinNoticeLook {
    Vec2 plate;
    Color plateColor;
    std::string_view title;
    float titleY;
    int titleSize;
    Vec2 titleBox;
    float coinsY;
    float coinX;
    float coinSize;
    int amountSize;
    Vec2 amountBox;
    Color amountOutline;
};

struct WinNotice {
    SceneObject* notice;
    Label* amount;  // "Coins/Value"
};

// The win notice, popping in; hidden until played.
inline WinNotice BuildWinNotice(SceneObject* parent, Vec2 pos, const WinNoticeLook& look) {
    SceneObject* win = Make(parent, "BingoWinNotice", pos);
    AddSprite(win, SpriteNames::PanelFrame, look.plate.x, look.plate.y, look.plateColor, Depth::kBoardTop + 2);
    MakeLabel(win, "Title", {0, look.titleY}, look.title, look.titleSize, Color::White(), Depth::kBoardTop + 3,
              look.titleBox.x, look.titleBox.y)
        ->bold = true;
    SceneObject* coins = Make(win, "Coins", {0, look.coinsY});
    MakeSprite(coins, "Icon", {look.coinX, 0}, SpriteNames::Coin, look.coinSize, look.coinSize, Color::White(),
               Depth::kBoardTop + 3);
    Label* amount = MakeOutlinedLabel(coins, "Value", {20, 0}, "0", look.amountSize, Palette::kGold,
                                      Depth::kBoardTop + 3, look.amountBox.x, look.amountBox.y, look.amountOutline);
    AddScaleTween(win, 0.2f, 1.0f, 0.3f, TweenCurve::Overshoot);
    win->SetActive(false);
    return {win, amount};
}

}  // namespace eggspin::scene
