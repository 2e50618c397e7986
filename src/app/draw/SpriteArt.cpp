/*
 * Holds the fixed table of sprite recipes and turns a recipe into pixels. Each row pairs a name
 * and a texture size with a painter function and an integer, and thin adapters give painters with
 * differing parameters the one signature a row can store. Painting makes a new canvas of the row's
 * size, runs the row's painter with its integer and returns the image. The table is a compile-time
 * constant, so spans and pointers into it stay valid for the whole run, and the atlas and the
 * cache file match their data to rows by position.
 */
#include "app/draw/SpriteArt.h"

#include <array>

#include "app/draw/EggArt.h"
#include "app/draw/IconArt.h"
#include "app/draw/ItemArt.h"
#include "app/draw/TableArt.h"
#include "platform/SpriteNames.h"

namespace eggspin {
namespace {

using F = SpriteFillStyle;
namespace N = SpriteNames;

void Egg(SpriteCanvas& c, int v) { EggArt::Paint(c, v); }
void Jackpot(SpriteCanvas& c, int v) { ItemArt::JackpotGem(c, v); }
// Seven rows share this painter: variants 0 to 4 go to BlastPiece unchanged, 5 becomes Bomb 0 and
// 6 becomes Bomb 1.
void Blast(SpriteCanvas& c, int v) {
    if (v < 5)
        ItemArt::BlastPiece(c, v);
    else
        ItemArt::Bomb(c, v == 5 ? 0 : 1);
}
// For the sliced shapes the variant carries a radius, not a choice of picture. Their rows keep
// slicePx larger than that radius, as 32 over 24 for N::Panel, whose 96 pixel texture then has 96
// - 2 * 32 = 32 pixels left in the middle to stretch.
void Panel(SpriteCanvas& c, int radius) { IconArt::Panel(c, static_cast<float>(radius)); }
void Frame(SpriteCanvas& c, int radius) { IconArt::Frame(c, static_cast<float>(radius)); }
void ShadowArt(SpriteCanvas& c, int radius) { IconArt::Shadow(c, static_cast<float>(radius)); }
void ButtonArt(SpriteCanvas& c, int radius) { IconArt::Button(c, static_cast<float>(radius)); }
void SquareArt(SpriteCanvas& c, int radius) { IconArt::Square(c, static_cast<float>(radius)); }
void Arrow(SpriteCanvas& c, int v) { IconArt::Arrow(c, v); }
// Variant 1 passes true and other values false, so N::Speaker and N::SpeakerOff share one painter.
void SpeakerArt(SpriteCanvas& c, int v) { IconArt::Speaker(c, v == 1); }
void BombArt(SpriteCanvas& c, int v) { ItemArt::Bomb(c, v); }
// One drawing in two colour pairs: variant 0 is used by N::RcPresent, variant 1 by N::Present.
void PresentArt(SpriteCanvas& c, int v) {
    if (v == 0)
        ItemArt::Present(c, Rgba::Bytes(226, 44, 64), Rgba::Bytes(252, 214, 60));
    else
        ItemArt::Present(c, Rgba::Bytes(60, 120, 236), Rgba::Bytes(255, 120, 190));
}
// Adapts a painter that takes no variant. The painter is a template argument, so each use is an
// ordinary function whose address fits the recipe's function pointer; the row's integer is
// dropped.
template <void (*Paint)(SpriteCanvas&)>
void Plain(SpriteCanvas& c, int) {
    Paint(c);
}

constexpr int kItem = 160;
constexpr int kIcon = 128;

// One index picks both the name and the variant, so the two cannot drift apart. The table is
// evaluated at compile time, so an index past the end of the names fails the build.
constexpr SpriteRecipe EggRecipe(int kind) {
    return {SpriteNames::Eggs[kind], EggArt::kWidth, EggArt::kHeight, 0, 0, F::Horizontal, Egg, kind};
}
constexpr SpriteRecipe JackpotRecipe(int i) {
    return {SpriteNames::JackpotItems[i], kItem, kItem, 0, 0, F::Radial, Jackpot, i};
}
constexpr SpriteRecipe BlastRecipe(int i) {
    return {SpriteNames::ColorBlastItems[i], kItem, kItem, 0, 0, F::Horizontal, Blast, i};
}

// Rows may be added anywhere, but a new order makes an existing cache file fail its name check,
// and the sprites are painted again. Names must be unique: Find and the lazy atlas take the first
// of two equal names, while the eager atlas keeps the last. The kFallback row must stay, because
// the atlas looks it up without checking that it was found.
constexpr std::array kRecipes = {
    EggRecipe(0),
    EggRecipe(1),
    EggRecipe(2),
    EggRecipe(3),
    EggRecipe(4),
    EggRecipe(5),
    EggRecipe(6),
    EggRecipe(7),
    EggRecipe(8),
    EggRecipe(9),
    EggRecipe(10),
    EggRecipe(11),
    EggRecipe(12),
    EggRecipe(13),
    JackpotRecipe(0),
    JackpotRecipe(1),
    JackpotRecipe(2),
    JackpotRecipe(3),
    JackpotRecipe(4),
    BlastRecipe(0),
    BlastRecipe(1),
    BlastRecipe(2),
    BlastRecipe(3),
    BlastRecipe(4),
    BlastRecipe(5),
    BlastRecipe(6),

    SpriteRecipe{N::Panel, 96, 96, 32, 24, F::Horizontal, Panel, 24},
    SpriteRecipe{N::PanelFrame, 96, 96, 36, 26, F::Horizontal, Frame, 26},
    SpriteRecipe{N::Shadow, 96, 96, 44, 44, F::Horizontal, ShadowArt, 24},
    SpriteRecipe{N::Button, 96, 96, 38, 28, F::Horizontal, ButtonArt, 30},
    SpriteRecipe{N::Square, 96, 96, 28, 18, F::Horizontal, SquareArt, 20},
    SpriteRecipe{N::Circle, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Circle>, 0},
    SpriteRecipe{N::Ring, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Ring>, 0},
    SpriteRecipe{N::Star, kIcon, kIcon, 0, 0, F::Horizontal, Plain<IconArt::Star>, 0},
    SpriteRecipe{N::Glow, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Glow>, 0},
    SpriteRecipe{N::ArrowUp, kIcon, kIcon, 0, 0, F::Horizontal, Arrow, 0},
    SpriteRecipe{N::ArrowDown, kIcon, kIcon, 0, 0, F::Horizontal, Arrow, 1},
    SpriteRecipe{N::ArrowLeft, kIcon, kIcon, 0, 0, F::Horizontal, Arrow, 2},
    SpriteRecipe{N::ArrowRight, kIcon, kIcon, 0, 0, F::Horizontal, Arrow, 3},
    SpriteRecipe{N::Lock, kIcon, kIcon, 0, 0, F::Horizontal, Plain<IconArt::Lock>, 0},
    SpriteRecipe{N::Hand, kIcon, kIcon, 0, 0, F::Horizontal, Plain<IconArt::Hand>, 0},
    SpriteRecipe{N::Speaker, kIcon, kIcon, 0, 0, F::Horizontal, SpeakerArt, 1},
    SpriteRecipe{N::SpeakerOff, kIcon, kIcon, 0, 0, F::Horizontal, SpeakerArt, 0},
    SpriteRecipe{N::Gear, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Gear>, 0},
    SpriteRecipe{N::Question, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Question>, 0},
    SpriteRecipe{N::Close, kIcon, kIcon, 0, 0, F::Radial, Plain<IconArt::Close>, 0},
    SpriteRecipe{N::Fast, kIcon, kIcon, 0, 0, F::Horizontal, Plain<IconArt::Fast>, 0},

    SpriteRecipe{N::Coin, kItem, kItem, 0, 0, F::Radial, Plain<ItemArt::Coin>, 0},
    SpriteRecipe{N::Diamond, kItem, kItem, 0, 0, F::Horizontal, Plain<ItemArt::Diamond>, 0},
    SpriteRecipe{N::Ball, kItem, kItem, 0, 0, F::Radial, Plain<ItemArt::Ball>, 0},
    SpriteRecipe{N::Rock, kItem, kItem, 0, 0, F::Horizontal, Plain<ItemArt::Rock>, 0},
    SpriteRecipe{N::RcCoin, kItem, kItem, 0, 0, F::Horizontal, Plain<ItemArt::CoinStack>, 0},
    SpriteRecipe{N::RcBomb, kItem, kItem, 0, 0, F::Horizontal, BombArt, 2},
    SpriteRecipe{N::RcRocket, kItem, kItem, 0, 0, F::Horizontal, Plain<ItemArt::Rocket>, 0},
    SpriteRecipe{N::RcPresent, kItem, kItem, 0, 0, F::Horizontal, PresentArt, 0},
    SpriteRecipe{N::Bulldozer, 240, 160, 0, 0, F::Horizontal, Plain<ItemArt::Bulldozer>, 0},
    SpriteRecipe{N::Bus, 240, 144, 0, 0, F::Horizontal, Plain<ItemArt::Bus>, 0},
    SpriteRecipe{N::Bubble, kItem, kItem, 0, 0, F::Radial, Plain<ItemArt::Bubble>, 0},
    SpriteRecipe{N::Present, kItem, kItem, 0, 0, F::Horizontal, PresentArt, 1},

    SpriteRecipe{SpriteArt::kTableBox, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::Box>, 0},
    SpriteRecipe{SpriteArt::kTablePanel, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::Panel>, 0},
    SpriteRecipe{SpriteArt::kTablePanelLit, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::PanelLit>, 0},
    SpriteRecipe{SpriteArt::kTablePanelHit, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::PanelHit>, 0},
    SpriteRecipe{SpriteArt::kTablePanelGoal, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::PanelGoal>, 0},
    SpriteRecipe{SpriteArt::kTablePanelDotted, kIcon, kIcon, 0, 0, F::Horizontal, Plain<TableArt::PanelDotted>, 0},
    SpriteRecipe{SpriteArt::kTableDisk, 512, 512, 0, 0, F::Radial, Plain<TableArt::Disk>, 0},
    SpriteRecipe{SpriteArt::kTableRing, 256, 256, 0, 0, F::Radial, Plain<TableArt::Ring>, 0},
    SpriteRecipe{SpriteArt::kTableSphere, kIcon, kIcon, 0, 0, F::Radial, Plain<TableArt::Sphere>, 0},
    SpriteRecipe{SpriteArt::kTableShadow, 64, 64, 0, 0, F::Radial, Plain<TableArt::Shadow>, 0},
    SpriteRecipe{SpriteArt::kGlowLine, 8, 64, 0, 0, F::Horizontal, Plain<TableArt::GlowLine>, 0},
    SpriteRecipe{SpriteArt::kFallback, 96, 96, 32, 22, F::Horizontal, Panel, 24},
};

}  // namespace

std::span<const SpriteRecipe> SpriteArt::All() { return kRecipes; }

const SpriteRecipe* SpriteArt::Find(std::string_view name) {
    // Taken by reference, because the address returned must be that of the table's row and not of
    // a loop copy.
    for (const auto& r : kRecipes)
        if (r.name == name) return &r;
    return nullptr;
}

// Uses only its arguments and a local canvas, which lets the atlas call it from several threads at
// once. A painter added to the table must likewise change no shared state.
RgbaImage SpriteArt::Paint(const SpriteRecipe& recipe) {
    SpriteCanvas canvas(recipe.width, recipe.height);
    recipe.paint(canvas, recipe.variant);
    return canvas.ToImage();
}

}  // namespace eggspin
