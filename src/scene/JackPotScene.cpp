/*
 * Builds the JackPot table as scene objects and stores pointers to its changing parts in the
 * JackPotUIManager. BuildJackPotTable makes a hidden root, puts the component on it, then adds the
 * board (banner, number cells, counters, gem key) and the notices that are laid over it. Figures
 * start as placeholders, and no game rule runs here. Parts that are not stored in the component
 * can be reached only through the object tree, so their names matter as much as the pointers.
 */
#include "scene/JackPotScene.h"

#include <string>

#include "chance/jackpot/JackPotUIManager.h"
#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {
namespace {

// The prize banner on top, the 25 numbers on the left, ball count, points and
// the colour key on the right.
constexpr float kPitch = 74;
// The pitch less the cell leaves a gap of 6 units between neighbouring cells.
constexpr float kCellSize = 68;
constexpr Vec2 kGridCenter{-140, -50};
constexpr float kSideX = 215;
// Centred on kSideX, the side panels span x from 90 to 340.
constexpr float kSideWidth = 250;

constexpr Color kBackdrop = Color::Rgba8(40, 10, 30, 235);
constexpr Color kPanelDark = Color::Rgba8(70, 18, 48, 240);
constexpr Color kCellColor = Color::Rgba8(96, 34, 70);
constexpr Color kGold = Palette::kGold;
constexpr Color kSoft = Color::Rgba8(255, 210, 230);
constexpr Color kOutline = Color::Rgba8(120, 30, 0);
constexpr Color kNoticeRim = Color::Rgba8(200, 60, 110);

// Takes no table pointer: the Coins figure is not stored, so an update has to find it by its path
// Top/Coins under the board.
void buildBanner(SceneObject* board) {
    SceneObject* top = Make(board, "Top", {0, 192});
    AddSprite(top, SpriteNames::PanelFrame, 670, 74, Color::Rgba8(120, 30, 60), Depth::kBoard + 1);
    MakeOutlinedLabel(top, "Title", {-180, 0}, "JACKPOT", 46, kGold, Depth::kBoard + 2, 300, 60, kOutline);
    MakeSprite(top, "CoinIcon", {30, 0}, SpriteNames::Coin, 44, 44, Color::White(), Depth::kBoard + 2);
    MakeOutlinedLabel(top, "Coins", {160, 0}, "0", 44, kGold, Depth::kBoard + 2, 220, 56, kOutline)->align =
        TextAlign::Left;
}

// MakeNumberBoard calls back with the cells it makes; k indexes both arrays, so it has to stay
// within 0 to NUMBER_COUNT - 1.
void buildCells(JackPotUIManager* table, SceneObject* board) {
    const NumberBoardLook look{kPitch, kCellSize, kPanelDark, kCellColor, "Number", 32, Color::Rgba8(0, 0, 0, 160)};
    MakeNumberBoard(board, "NumberSet", kGridCenter, JackPotUIManager::NUMBER_COUNT, look,
                    [table](int k, SceneObject* cell) {
                        table->NumberSet[size_t(k)] = cell;
                        // The sprite of the Black child is kept as the cell's gem; that child has
                        // to exist by the time of the callback, because the result is used at
                        // once.
                        table->NumberGems[size_t(k)] = cell->Find("Black")->GetComponent<Sprite>();
                    });
}

// The caption fills the upper part of the box; the caller adds its figure below it, around y =
// -12.
SceneObject* counterBox(SceneObject* board, std::string name, float y, std::string_view caption) {
    SceneObject* box = Make(board, std::move(name), {kSideX, y});
    AddSprite(box, SpriteNames::PanelFrame, kSideWidth, 84, kPanelDark, Depth::kBoard + 1);
    MakeLabel(box, "Caption", {0, 24}, caption, 22, kSoft, Depth::kBoard + 2, kSideWidth, 28);
    return box;
}

void buildSide(JackPotUIManager* table, SceneObject* board) {
    SceneObject* balls = counterBox(board, "Balls", 100, "BALLS");
    Label* launched = MakeBoldLabel(balls, "Value", {-50, -12}, "0", 42, Color::White(), Depth::kBoard + 2, 110, 50);
    // Right-aligned, the count ends at x = 5 and the left-aligned "/ 70" begins at 13, so the gap
    // stays 8 units for one digit or two.
    launched->align = TextAlign::Right;
    MakeLabel(balls, "Of", {58, -14}, "/ 70", 30, kSoft, Depth::kBoard + 2, 90, 40)->align = TextAlign::Left;
    table->BallInLabel = launched;

    SceneObject* points = counterBox(board, "Points", 6, "POINTS");
    table->BallPointsLabel =
        MakeBoldLabel(points, "Value", {0, -12}, "0", 42, kGold, Depth::kBoard + 2, kSideWidth - 20, 50);

    // What the gems mean: how often a number has been hit.
    SceneObject* key = Make(board, "Key", {kSideX, -150});
    AddSprite(key, SpriteNames::PanelFrame, kSideWidth, 210, kPanelDark, Depth::kBoard + 1);
    const char* captions[3] = {"1 ball", "2 balls", "3 or more"};
    for (int i = 0; i < 3; ++i) {
        const float y = 70 - 44.0f * static_cast<float>(i);
        // Gem sprites start at index 2 of the name list: rows 0, 1 and 2 take entries 2, 3 and 4,
        // at y = 70, 26 and -18.
        MakeSprite(key, "Gem" + std::to_string(i + 1), {-80, y}, Global::JACKPOT_ITEM_SPRITE_NAME[size_t(i + 2)], 38,
                   38, Color::White(), Depth::kBoard + 2);
        MakeLabel(key, "Text" + std::to_string(i + 1), {20, y}, captions[i], 24, Color::White(), Depth::kBoard + 2, 150,
                  32)
            ->align = TextAlign::Left;
    }
    // Two lines of kana keep a little apart.
    MakeLabel(key, "Goal1", {0, -53}, "Hit all 25 numbers", Type::kBody, kGold, Depth::kBoard + 2, kSideWidth - 10, 28);
    MakeLabel(key, "Goal2", {0, -84}, "to win the JACKPOT", Type::kBody, kGold, Depth::kBoard + 2, kSideWidth - 10, 28);
}

void buildBoard(JackPotUIManager* table, SceneObject* root) {
    SceneObject* board = Make(root, "MainPart");
    AddSprite(board, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, kBackdrop, Depth::kBoard);
    AddAlphaTween(board, 0, 1, 0.5f);
    ParticleSystem* sparkle = AddParticles(Make(board, "Effect"), 1.2f, kGold, 40, 320);
    sparkle->loop = true;
    buildBanner(board);
    buildCells(table, board);
    buildSide(table, board);
    table->MainPart = board;
}

void buildNotices(JackPotUIManager* table, SceneObject* root) {
    // START is drawn over the notices: it uses kBoardTop + 5 and + 6, while their texts and
    // pictures use + 3 or lower.
    SceneObject* caption =
        MakeFlashCaption(root, "StartTextSprite", {0, 0}, {320, 100}, Palette::kPlate, Depth::kBoardTop + 5);
    MakeOutlinedLabel(caption, "Text", {0, 0}, "START", 68, kGold, Depth::kBoardTop + 6, 320, 100, kOutline);
    table->StartTextSprite = caption;

    // The announcement: two bursts around a big star that fades in.
    SceneObject* notice = Make(root, "JackpotNotic", {0, 0});
    SceneObject* texture = Make(notice, "Texture");
    auto* star = texture->AddComponent<TextureWidget>();
    star->textureName = std::string(SpriteNames::Star);
    star->width = 460;
    star->height = 460;
    star->color = Color::Rgba8(255, 200, 40);
    star->depth = Depth::kBoardTop + 2;
    MakeOutlinedLabel(texture, "Text", {0, -8}, "JACKPOT!", 74, Color::Rgba8(255, 50, 60), Depth::kBoardTop + 3, 440,
                      90, Color::White());
    // The fade sits on the star's object and not on the notice, so the two bursts, which are its
    // siblings, are outside it.
    AddAlphaTween(texture, 0, 1, 0.6f);
    AddParticles(Make(notice, "Effect1"), 0.8f, kGold, 48, 300);
    AddParticles(Make(notice, "Effect2"), 0.8f, Color::Rgba8(255, 120, 200), 64, 360);
    notice->SetActive(false);
    table->JackpotNotic = notice;

    SceneObject* prize = MakeFramedPanel(root, "NoticePart", {0, 0}, {560, 300}, Color::Rgba8(64, 14, 44), kNoticeRim,
                                         Depth::kBoardTop + 1);
    MakeOutlinedLabel(prize, "Title", {0, 90}, "JACKPOT WIN", Type::kTitle, kGold, Depth::kBoardTop + 3, 540, 64,
                      kOutline);
    MakeSprite(prize, "CoinIcon", {0, 20}, SpriteNames::Coin, 56, 56, Color::White(), Depth::kBoardTop + 3);
    // Like the banner's coins, this figure is reached by name under NoticePart; no pointer to it
    // is kept here.
    MakeOutlinedLabel(prize, "Bet", {0, -60}, "0", 80, Color::White(), Depth::kBoardTop + 3, 540, 96, kOutline);
    AddParticles(Make(prize, "Effect"), 1.0f, kGold, 60, 340)->loop = true;
    AddAlphaTween(prize, 0, 1, 0.5f);
    prize->SetActive(false);
    table->NoticePart = prize;

    SceneObject* win = MakeFramedPanel(root, "BingoWinNotice", {0, 0}, {460, 220}, Color::Rgba8(50, 12, 36), kNoticeRim,
                                       Depth::kBoardTop + 1);
    MakeOutlinedLabel(win, "Title", {0, 62}, "POINTS WON", 44, kGold, Depth::kBoardTop + 3, 440, 56, kOutline);
    SceneObject* coins = Make(win, "Coins", {0, -28});
    MakeSprite(coins, "Icon", {-130, 0}, SpriteNames::Coin, 60, 60, Color::White(), Depth::kBoardTop + 3);
    table->BingoWinCoins =
        MakeOutlinedLabel(coins, "Value", {25, 0}, "0", 64, kGold, Depth::kBoardTop + 3, 280, 76, kOutline);
    AddScaleTween(win, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    win->SetActive(false);
    table->BingoWinNotice = win;
}

}  // namespace

JackPotUIManager* BuildJackPotTable(SceneObject* parent, ChanceHost& host) {
    SceneObject* root = Make(parent, "JackPotGame");
    // The root is switched off before the component is added, so the component joins an inactive
    // object and nothing flashes up while the parts are made.
    root->SetActive(false);
    auto* table = root->AddComponent<JackPotUIManager>();
    // Only the address is stored, so the host must outlive the table.
    table->host = &host;
    buildBoard(table, root);
    buildNotices(table, root);
    return table;
}

}  // namespace eggspin::scene
