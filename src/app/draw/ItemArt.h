#pragma once
// Money, board items, vehicles and the pieces of the chance and ColorBlast boards.
#include "app/draw/SpriteCanvas.h"

namespace eggspin {

class ItemArt {
public:
    static void Coin(SpriteCanvas& c);
    static void CoinStack(SpriteCanvas& c);
    static void Diamond(SpriteCanvas& c);
    static void Ball(SpriteCanvas& c);
    static void Rock(SpriteCanvas& c);
    static void Bomb(SpriteCanvas& c, int style);  // 0 plain, 1 special, 2 striped warning
    static void Rocket(SpriteCanvas& c);
    static void Present(SpriteCanvas& c, Rgba box, Rgba ribbon);
    static void Bulldozer(SpriteCanvas& c);
    static void Bus(SpriteCanvas& c);
    static void Bubble(SpriteCanvas& c);
    // Five jackpot gems, by jackpot item index (black, white, blue, green, red).
    static void JackpotGem(SpriteCanvas& c, int index);
    // Five ColorBlast colours (blue, green, purple, red, yellow), each its own shape.
    static void BlastPiece(SpriteCanvas& c, int colour);
};

}  // namespace eggspin
