#include "scene/ColorBlastScene.h"

#include <string>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"
#include "sidegames/colorblast/ColorBlastEngine.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"

namespace eggspin::scene {
namespace {

using Engine = ColorBlastEngine;

// The board keeps the fall animation's pitch of 64 units for rows and columns
// and is scaled down to fit the side-game area beside its prize panel.
constexpr float kPitch = ColorBlastUIManager::ROW_PITCH;
constexpr float kCellSize = 60;
constexpr float kPieceSize = 56;
constexpr float kBoardScale = 0.62f;
constexpr Vec2 kBoardCenter{-95, -53};
constexpr float kColumnsHalfWidth = 3 * kPitch + kCellSize / 2;  // 222
constexpr float kRowsTop = 4 * kPitch + kCellSize / 2;           // 286
// A prize is wider than its column once it has three digits: the prizes stand in two staggered
// rows, the outer columns and every second one in the upper, so each has two columns' width
// (five digits) and reads as its own number. A tick leads each upper prize down to its column.
constexpr float kPrizeRowPitch = 34;
constexpr float kLowerPrizeY = kRowsTop + 20;
constexpr float kUpperPrizeY = kLowerPrizeY + kPrizeRowPitch;
constexpr float kHolderY = kUpperPrizeY + 18 + 4 + 23;  // bomb holders above the prizes
constexpr float kEggX = kColumnsHalfWidth + 68;         // egg slots beside the outer columns' prizes
constexpr float kEggY = kUpperPrizeY + 10;
// The prize panels right of the board, up to the selector's arrow: wide enough for the
// all-clear prize of the widest column prizes (seven digits) beside its coin.
constexpr float kPanelWidth = 204;
constexpr float kPanelX = 110 + kPanelWidth / 2;

constexpr Color kFrameColor = Color::Rgba8(40, 22, 70);
constexpr Color kCellBack = Color::Rgba8(70, 48, 110, 200);
constexpr Color kGold = Palette::kGold;
constexpr Color kPanelDark = Palette::kPanel;
constexpr Color kWonGreen = Color::Rgba8(40, 170, 90);
constexpr Color kNumberOutline = Color::Rgba8(30, 20, 50);

Vec2 cellPosition(int row, int col) { return {(col - 3) * kPitch, (4 - row) * kPitch}; }
float columnX(int col) { return (col - 3) * kPitch; }
bool inUpperRow(int col) { return col % 2 == 0; }

void buildCell(ColorBlastUIManager* table, SceneObject* cells, int index) {
    const int row = index / Engine::COLS;
    const int col = index % Engine::COLS;
    SceneObject* cell = Make(cells, "Cell" + std::to_string(index), cellPosition(row, col));
    ColorBlastUIManager::Cell& parts = table->cells[size_t(index)];

    SceneObject* glow = Make(cell, "bombeff");
    AddSprite(glow, SpriteNames::Glow, 84, 84, Color::Rgba8(255, 120, 255, 220), Depth::kBoard + 2);
    glow->SetActive(false);
    parts.bombeff = glow;

    SceneObject* bg = Make(cell, "BG");
    parts.BG = bg;
    parts.BGSprite = AddSprite(bg, Global::COLORBLAST_ITEM_SPRITE_NAME[0], kPieceSize, kPieceSize, Color::White(),
                               Depth::kBoard + 3);
    // The pulse of a bomb; the pop fade sets its own duration.
    Tween* pulse = AddScaleTween(bg, 1.0f, 1.12f, 0.45f, TweenCurve::EaseInOut);
    pulse->style = TweenStyle::PingPong;
    AddAlphaTween(bg, 1, 0, ColorBlastUIManager::POP_FADE_SECONDS);

    // The board is drawn at 0.62: 40 units are 12 CSS px on the narrowest phone.
    Label* number = MakeOutlinedLabel(cell, "Number", {0, 0}, "", 40, Color::White(), Depth::kBoard + 5, kCellSize,
                                      kCellSize, kNumberOutline);
    Hide(&number->gameObject());
    parts.Number = &number->gameObject();
    parts.NumberLabel = number;

    SceneObject* hit = Make(cell, "Hit");
    AddSprite(hit, SpriteNames::Ring, kCellSize + 4, kCellSize + 4, Color::Rgba8(255, 250, 200), Depth::kBoard + 6);
    AddScaleTween(hit, 1.8f, 1.0f, 0.3f, TweenCurve::EaseOut);
    hit->SetActive(false);
    parts.Hit = hit;

    // Behind a bomb whose blast would open a column, or clear the whole board.
    SceneObject* reach = Make(cell, "Lichi");
    AddSprite(reach, SpriteNames::PanelFrame, kCellSize + 2, kCellSize + 2, Color::Rgba8(255, 150, 30, 230),
              Depth::kBoard + 2);
    Tween* reachFill = AddTween(*reach, TweenKind::Fill, 0.6f);
    reachFill->SetFromTo(0, 1);
    reach->SetActive(false);
    parts.Lichi = reach;

    SceneObject* all = Make(cell, "All");
    AddSprite(all, SpriteNames::PanelFrame, kCellSize + 2, kCellSize + 2, kGold, Depth::kBoard + 2);
    Tween* allFill = AddTween(*all, TweenKind::Fill, 0.6f);
    allFill->SetFromTo(0, 1);
    all->SetActive(false);
    parts.All = all;
}

void buildColumns(ColorBlastUIManager* table, SceneObject* board) {
    SceneObject* backs = Make(board, "CellBacks");
    for (int index = 0; index < Engine::ROWS * Engine::COLS; ++index) {
        const int row = index / Engine::COLS;
        const int col = index % Engine::COLS;
        MakeSprite(backs, std::to_string(index), cellPosition(row, col), SpriteNames::Panel, kCellSize, kCellSize,
                   kCellBack, Depth::kBoard + 1);
    }

    SceneObject* cells = Make(board, "NumberObjSet");
    for (int index = 0; index < Engine::ROWS * Engine::COLS; ++index) buildCell(table, cells, index);
    table->NumberObjSet = cells;

    SceneObject* odds = Make(board, "OddObjects");
    SceneObject* wins = Make(board, "OddBottomObjects");
    constexpr float kPrizeWidth = 2 * kPitch - 8;
    for (int col = 0; col < Engine::COLS; ++col) {
        const bool upper = inUpperRow(col);
        SceneObject* payout = Make(odds, std::to_string(col), {columnX(col), upper ? kUpperPrizeY : kLowerPrizeY});
        // The board is drawn scaled down: the column prizes take the full height of their row.
        Label* payoutLb = AddLabel(payout, "", 40, kGold, Depth::kBoard + 3, kPrizeWidth, kPrizeRowPitch);
        payoutLb->bold = true;
        payoutLb->outline = true;
        payoutLb->outlineColor = kNumberOutline;
        table->OddObjects[size_t(col)] = payout;
        if (upper) {
            // Goes with its prize: hidden with it once the column is won.
            const float from = kRowsTop + 2 - kUpperPrizeY, to = -16;
            MakeSprite(payout, "Tick", {0, (from + to) / 2}, SpriteNames::Panel, 4, to - from,
                       Color::Rgba8(255, 200, 60, 150), Depth::kBoard + 1);
        }

        // A won column is empty for the rest of the round and lights up green from top to foot,
        // its prize written up the column from near its foot: however long the prize, it stays
        // inside its own column, clear of the neighbours' pieces.
        constexpr int kFootRow = Engine::ROWS - 2;
        SceneObject* won = Make(wins, std::to_string(col), cellPosition(kFootRow, col));
        won->localEulerAngles = {0, 0, 90};
        constexpr float kColumnHeight = Engine::ROWS * kPitch - 4;
        Label* wonLb = AddLabel(won, "", 40, Color::White(), Depth::kBoard + 8, 3 * kPitch, kCellSize);
        wonLb->bold = true;
        wonLb->outline = true;
        wonLb->outlineColor = Color::Rgba8(10, 70, 30);
        // Turned with its prize: along the column, from the foot row up to the top.
        MakeSprite(won, "Back", {(kFootRow - (Engine::ROWS - 1) / 2.0f) * kPitch, 0}, SpriteNames::PanelFrame,
                   kColumnHeight, kCellSize + 2, kWonGreen, Depth::kBoard + 7);
        won->SetActive(false);
        table->OddBottomObjects[size_t(col)] = won;
    }

    SceneObject* holders = Make(board, "TopBombObjSet");
    for (int col = 0; col < Engine::COLS; ++col) {
        SceneObject* holder = Make(holders, std::to_string(col), {columnX(col), kHolderY});
        AddSprite(holder, Global::COLORBLAST_ITEM_SPRITE_NAME[Engine::COLOR_BLAST_BOMB_NOR], kPieceSize, kPieceSize,
                  Color::White(), Depth::kBoard + 3);
        // The count written on its bomb, as a piece's number is: below it stand the column prizes.
        table->holderLabels[size_t(col)] =
            MakeOutlinedLabel(holder, "Number", {0, 0}, "", 40, kGold, Depth::kBoard + 4, kPieceSize, 42, Color::Black());
        holder->SetActive(false);
    }
    table->TopBombObjSet = holders;
}

// Places one slot on each side of the board, level with the payout labels and bomb holders. The
// rings stay visible as empty cups while the eggs start hidden; slot 0 is left and slot 1 right,
// as in the bar below the prize.
void buildEggSlots(ColorBlastUIManager* table, SceneObject* board) {
    SceneObject* cups = Make(board, "EggCups");
    SceneObject* eggs = Make(board, "EggsSet");
    const float xs[2] = {-kEggX, kEggX};
    for (size_t slot = 0; slot < 2; ++slot) {
        const Vec2 at{xs[slot], kEggY};
        MakeSprite(cups, std::to_string(slot), at, SpriteNames::Ring, 78, 78, Color::Rgba8(200, 170, 255, 160),
                   Depth::kBoard + 1);
        // The white egg is just the sprite it is built with. The pointer kept in EggsSet is to the
        // egg's object, so the egg can be shown without touching its cup.
        Sprite* egg = MakeSprite(eggs, "Egg" + std::to_string(slot), at, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], 58,
                                 72, Color::White(), Depth::kBoard + 2);
        egg->gameObject().SetActive(false);
        table->EggsSet[slot] = &egg->gameObject();
    }
}

void buildMovingParts(ColorBlastUIManager* table, SceneObject* board) {
    SceneObject* falling = Make(board, "FallingCellSet");
    table->FallingCellSet = falling;

    SceneObject* flying = Make(board, "FlyingBombs");
    SceneObject* bomb = Make(flying, "BombTemplate");
    AddSprite(bomb, Global::COLORBLAST_ITEM_SPRITE_NAME[Engine::COLOR_BLAST_BOMB_NOR], 50, 50, Color::White(),
              Depth::kBoard + 9);
    MakeOutlinedLabel(bomb, "Number", {0, 0}, "", 40, Color::White(), Depth::kBoard + 10, 50, 50, kNumberOutline);
    AddPositionTween(bomb, {0, 0, 0}, {0, 0, 0}, ColorBlastUIManager::STEP_DELAY);
    bomb->SetActive(false);
    table->BombTemplate = bomb;

    SceneObject* effects = Make(board, "EffectSet");
    table->EffectSet = effects;
    auto particles = [effects](const char* name, float seconds, Color color, int count, float spread, float scale) {
        SceneObject* o = Make(effects, name);
        AddParticles(o, seconds, color, count, spread);
        o->localScale = {scale, scale, 1};
        o->SetActive(false);
        return o;
    };
    table->bomb_effect = particles("bomb_effect", 0.8f, Color::Rgba8(255, 150, 40), 24, 90, 1.0f);
    table->bomb_spec_effect = particles("bomb_spec_effect", 0.9f, Color::Rgba8(255, 90, 230), 40, 150, 1.3f);
    table->odd_effect = particles("odd_effect", 1.5f, kGold, 30, 70, 1.0f);
}

void buildBoard(ColorBlastUIManager* table, SceneObject* view) {
    SceneObject* board = Make(view, "Board", kBoardCenter);
    board->localScale = {kBoardScale, kBoardScale, 1};
    const float frameTop = kHolderY + 26;
    const float frameBottom = -kRowsTop - 10;
    MakeSprite(board, "Frame", {0, (frameTop + frameBottom) / 2}, SpriteNames::PanelFrame, 2 * kColumnsHalfWidth + 20,
               frameTop - frameBottom, kFrameColor, Depth::kBoard);
    buildColumns(table, board);
    buildEggSlots(table, board);
    buildMovingParts(table, board);

    SceneObject* notice = Make(board, "AllNotic", {0, 0});
    AddSprite(notice, SpriteNames::Star, 380, 380, kGold, Depth::kBoardTop + 2);
    MakeOutlinedLabel(notice, "Text", {0, -4}, "ALL CLEAR!", 64, Color::White(), Depth::kBoardTop + 3, 420, 90,
                      Color::Rgba8(137, 38, 4));
    AddScaleTween(notice, 0.2f, 1.0f, 0.4f, TweenCurve::Overshoot);
    Tween* beat = AddScaleTween(notice, 1.0f, 1.08f, 0.5f, TweenCurve::EaseInOut);
    beat->style = TweenStyle::PingPong;
    beat->delay = 0.4f;
    notice->SetActive(false);
    table->AllNotic = notice;
}

void buildPrizePanel(ColorBlastUIManager* table, SceneObject* view) {
    SceneObject* prize = Make(view, "AllClearPrize", {kPanelX, 110});
    AddSprite(prize, SpriteNames::PanelFrame, kPanelWidth, 150, kPanelDark, Depth::kBoard);
    MakeLabel(prize, "Caption", {0, 46}, "ALL CLEAR", 26, Color::White(), Depth::kBoard + 2, 180, 32)->bold = true;
    MakeSprite(prize, "Coin", {-kPanelWidth / 2 + 24, -8}, SpriteNames::Coin, 34, 34, Color::White(),
               Depth::kBoard + 2);
    SceneObject* value = Make(prize, "AllWinObject", {16, -8});
    Label* valueLb = AddLabel(value, "", 36, kGold, Depth::kBoard + 2, 150, 44);
    valueLb->bold = true;
    table->AllWinObject = value;
    MakeLabel(prize, "Hint", {0, -52}, "empty the board", 18, Color::Rgba8(200, 190, 255), Depth::kBoard + 2, 200, 24);

    // A little left of the panels' middle: its longest line would otherwise reach the next-game arrow.
    SceneObject* rule = Make(view, "ColumnRule", {kPanelX - 14, 0});
    MakeLabel(rule, "Line1", {0, 14}, "An emptied column", 18, Color::Rgba8(200, 190, 255), Depth::kBoard + 2, 230, 24);
    MakeLabel(rule, "Line2", {0, -14}, "wins its coins", 18, Color::Rgba8(200, 190, 255), Depth::kBoard + 2, 230, 24);

    // The eggs at stake, in the bar below the prize.
    SceneObject* bar = Make(view, "EggsBottomBar", {kPanelX, -150});
    AddSprite(bar, SpriteNames::PanelFrame, kPanelWidth, 140, kPanelDark, Depth::kBoard);
    MakeLabel(bar, "Caption", {0, 50}, "EGGS", 24, Color::White(), Depth::kBoard + 2, 180, 30)->bold = true;
    const char* captions[2] = {"LEFT", "RIGHT"};
    for (size_t slot = 0; slot < 2; ++slot) {
        const float x = slot == 0 ? -45.0f : 45.0f;
        MakeSprite(bar, "Cup" + std::to_string(slot), {x, -2}, SpriteNames::Circle, 64, 64, Color::Rgba8(60, 50, 110),
                   Depth::kBoard + 1);
        Sprite* egg = MakeSprite(bar, "Egg" + std::to_string(slot), {x, -2}, Global::EGG_SPRITE_NAME[Global::EGG_WHITE],
                                 46, 58, Color::White(), Depth::kBoard + 2);
        egg->gameObject().SetActive(false);
        table->EggsBottomSet[slot] = &egg->gameObject();
        MakeLabel(bar, std::string("Column") + std::to_string(slot), {x, -50}, captions[slot], 18,
                  Color::Rgba8(200, 190, 255), Depth::kBoard + 2, 80, 22);
    }
}

void buildUnusedNotices(ColorBlastUIManager* table, SceneObject* view) {
    // Kept hidden by every reset; the board has no line wins to announce.
    SceneObject* bingo = Make(view, "BingoObj", {kBoardCenter.x, 0});
    AddSprite(bingo, SpriteNames::Star, 260, 260, kGold, Depth::kBoardTop + 2);
    AddScaleTween(bingo, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    bingo->SetActive(false);
    table->BingoObj = bingo;

    SceneObject* win = Make(view, "BingoWinNotice", {kBoardCenter.x, 0});
    AddSprite(win, SpriteNames::PanelFrame, 320, 140, kPanelDark, Depth::kBoardTop + 2);
    SceneObject* coins = Make(win, "Coins", {0, 0});
    MakeLabel(coins, "Value", {0, 0}, "0", 54, kGold, Depth::kBoardTop + 3, 280, 64)->bold = true;
    AddScaleTween(win, 0.2f, 1.0f, 0.3f, TweenCurve::Overshoot);
    win->SetActive(false);
    table->BingoWinNotice = win;
}

}  // namespace

ColorBlastUIManager* BuildColorBlastTable(SceneObject* parent, SideGameHost& host) {
    auto* table = parent->AddComponent<ColorBlastUIManager>();
    table->host = &host;

    SceneObject* view = Make(parent, "MainView");
    AddSprite(view, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, Color::Rgba8(16, 10, 36, 200),
              Depth::kBoard - 1);
    AddAlphaTween(view, 0, 1, 0.5f);
    table->MainView = view;

    buildBoard(table, view);
    buildPrizePanel(table, view);
    buildUnusedNotices(table, view);
    return table;
}

}  // namespace eggspin::scene
