#include "scene/BingoLandScene.h"

#include <string>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"
#include "sidegames/bingoland/BingoLandUIManager.h"

namespace eggspin {
namespace {

using namespace scene;

// The card keeps the turn animation's pitch of 111 x 112 units and is scaled
// down to fit the side-game area beside its egg column and prize panel, clear of
// the next-game arrows at the area's edges.
constexpr float kPitchX = BingoLandUIManager::CELL_PITCH_X;
constexpr float kPitchY = BingoLandUIManager::CELL_PITCH_Y;
constexpr float kCellSize = 100;
constexpr float kCardScale = 0.74f;
constexpr Vec2 kCardCenter{-109, -10};  // low enough for the game's name above it
constexpr float kEggColumnX = 330;  // card units, right of the last column
constexpr float kFrameW = 4 * kPitchX + kCellSize + 20;
constexpr float kFrameH = 4 * kPitchY + kCellSize + 20;
constexpr float kPrizeX = 246;
constexpr float kPrizeW = 150;  // table units, between the egg column and the next-game arrow

constexpr Color kFrameColor = Color::Rgba8(28, 44, 96);
constexpr Color kNormalCell = Color::Rgba8(250, 244, 226);
constexpr Color kBallInCell = Color::Rgba8(255, 226, 150);
constexpr Color kBingoCell = Color::Rgba8(232, 76, 30);
constexpr Color kCandidateCell = Color::Rgba8(176, 218, 255);
constexpr Color kGold = Palette::kGold;
constexpr Color kPanelDark = Palette::kPanel;

// Cell (2, 2) is the origin and y is up: (0, 0) gives (-222, 224).
Vec2 cellPosition(int row, int col) { return {(col - 2) * kPitchX, (2 - row) * kPitchY}; }

void buildCell(BingoLandUIManager::Cell& parts, SceneObject* cells, int k, Vec2 home) {
    SceneObject* cell = Make(cells, "Cell" + std::to_string(k), home);
    parts.NormalBg =
        &MakeSprite(cell, "NormalBg", {0, 0}, SpriteNames::Panel, kCellSize, kCellSize, kNormalCell, Depth::kBoard + 1)
             ->gameObject();
    parts.BallInBg = &MakeSprite(cell, "BallInBg", {0, 0}, SpriteNames::PanelFrame, kCellSize, kCellSize, kBallInCell,
                                 Depth::kBoard + 1)
                          ->gameObject();
    parts.SelBingoBG = &MakeSprite(cell, "SelBingoBG", {0, 0}, SpriteNames::PanelFrame, kCellSize, kCellSize,
                                   kBingoCell, Depth::kBoard + 1)
                            ->gameObject();
    SceneObject* indicate = Make(cell, "IndicateBG");
    AddSprite(indicate, SpriteNames::Panel, kCellSize, kCellSize, kCandidateCell, Depth::kBoard + 1);
    parts.IndicateBG = indicate;
    parts.IndicateSel = MakeHintRing(indicate, "sel", kCellSize - 4, 3);

    parts.Number = MakeOutlinedLabel(cell, "Number", {0, 0}, std::to_string(k + 1), 46, Color::White(),
                                     Depth::kBoard + 3, kCellSize, kCellSize, Color::Blue());
    // A turn sets from, to and duration itself; this only gives the cell its tween.
    AddPositionTween(cell, {home.x, home.y, 0}, {home.x, home.y, 0}, BingoLandUIManager::ROTATE_TWEEN_SECONDS);
}

void buildEggColumn(BingoLandUIManager* table, SceneObject* card) {
    MakeSprite(card, "EggRail", {kEggColumnX, 0}, SpriteNames::PanelFrame, kCellSize, kFrameH, kFrameColor,
               Depth::kBoard);
    SceneObject* cups = Make(card, "EggCups");
    SceneObject* eggs = Make(card, "EggsSet");
    for (int row = 0; row < 5; ++row) {
        const Vec2 at{kEggColumnX, cellPosition(row, 0).y};
        // An empty cup stays in view, so the player sees which rows can hold an egg.
        MakeSprite(cups, std::to_string(row), at, SpriteNames::Ring, 84, 84, Color::Rgba8(120, 140, 200, 160),
                   Depth::kBoard + 1);
        SceneObject* holder = Make(eggs, "Egg" + std::to_string(row), at);
        AddSprite(holder, SpriteNames::Glow, 96, 96, Color::Rgba8(255, 236, 150, 200), Depth::kBoard + 1);
        table->InitialEggs[size_t(row)] =
            &MakeSprite(holder, "InitialEgg", {0, 0}, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], 72, 90,
                        Color::White(), Depth::kBoard + 2)
                 ->gameObject();
        holder->SetActive(false);
        table->EggsSet[size_t(row)] = holder;
    }
}

void buildRotatePart(BingoLandUIManager* table, SceneObject* card) {
    SceneObject* rotate = Make(card, "RotatePart");
    const float bx = 1.5f * kPitchX;
    const float by = 1.5f * kPitchY;
    const Vec2 blockCenters[4] = {{-bx, by}, {bx, by}, {-bx, -by}, {bx, -by}};
    for (int part = 1; part <= 4; ++part) {
        SceneObject* button = Make(rotate, std::to_string(part), blockCenters[part - 1]);
        // A see-through frame that fades out after the hint; the block stays tappable.
        AddSprite(button, SpriteNames::PanelFrame, 2 * kPitchX - 6, 2 * kPitchY - 6, Color::Rgba8(255, 214, 64, 110),
                  Depth::kBoard + 5);
        AddAlphaTween(button, 1, 0, 0.5f);
        AddButton(button, [table, button] { table->onClickRotateNumber(button); });
        table->TurnButtons[size_t(part - 1)] = button;
    }
    SceneObject* hand = Make(rotate, "Hand");
    AddSprite(hand, SpriteNames::Hand, 96, 96, Color::White(), Depth::kBoard + 6);
    Tween* point = AddPositionTween(hand, {-bx + 40, by - 60, 0}, {-bx + 70, by - 90, 0}, 0.4f);
    point->style = TweenStyle::PingPong;
    point->curve = TweenCurve::EaseInOut;
    hand->SetActive(false);
    table->Hand = hand;
    rotate->SetActive(false);
    table->RotatePart = rotate;
}

void buildLock(BingoLandUIManager* table, SceneObject* card) {
    SceneObject* lock = Make(card, "LockObj");
    AddSprite(lock, SpriteNames::Panel, kFrameW, kFrameH, Color::Rgba8(0, 0, 0, 150), Depth::kBoardTop);
    MakeSprite(lock, "Icon", {0, 70}, SpriteNames::Lock, 130, 130, kGold, Depth::kBoardTop + 1);
    MakeOutlinedLabel(lock, "Title", {0, -50}, "THINK TIME", 58, kGold, Depth::kBoardTop + 1, kFrameW, 70,
                      Color::Black());
    MakeLabel(lock, "Hint", {0, -115}, "Turn a corner before the ball counts", 34, Color::White(), Depth::kBoardTop + 1,
              kFrameW, 50);
    AddAlphaTween(lock, 0, 1, 0.3f);
    lock->SetActive(false);
    table->LockObj = lock;
}

void buildCard(BingoLandUIManager* table, SceneObject* view) {
    SceneObject* card = Make(view, "Card", kCardCenter);
    card->localScale = {kCardScale, kCardScale, 1};
    MakeSprite(card, "Frame", {0, 0}, SpriteNames::PanelFrame, kFrameW, kFrameH, kFrameColor, Depth::kBoard);

    SceneObject* anchors = Make(card, "NumbersPosSet");
    SceneObject* cells = Make(card, "NumberObjSet");
    for (int k = 0; k < 25; ++k) {
        const Vec2 home = cellPosition(k / 5, k % 5);
        table->NumbersPosSet[size_t(k)] = Make(anchors, std::to_string(k), home);
        buildCell(table->cells[size_t(k)], cells, k, home);
    }
    table->NumberObjSet = cells;

    buildEggColumn(table, card);
    buildRotatePart(table, card);
    buildLock(table, card);
}

Label* buildPrizeRow(SceneObject* panel, std::string name, float y, std::string_view caption) {
    SceneObject* row = Make(panel, std::move(name), {0, y});
    // The pill reaches nearly to the panel's rim so that "3 IN A LINE" has room at both of its ends.
    AddSprite(row, SpriteNames::Panel, kPrizeW - 6, 56, Color::Rgba8(40, 56, 120), Depth::kBoard + 1);
    MakeLabel(row, "Caption", {0, 13}, caption, 20, Color::Rgba8(190, 210, 255), Depth::kBoard + 2, kPrizeW - 6, 26);
    MakeSprite(row, "Coin", {-44, -12}, SpriteNames::Coin, 24, 24, Color::White(), Depth::kBoard + 2);
    Label* value = MakeLabel(row, "Value", {10, -12}, "0", 28, kGold, Depth::kBoard + 2, 96, 32);
    value->bold = true;
    return value;
}

// The right column, top to bottom: the neighbour's winnings in the area's corner, the prize
// panel with its note, and the think countdown down to the board's foot.
constexpr float kPrizeTop = 200;    // below the corner's winnings
constexpr float kPrizeBottom = -84;
constexpr float kThinkBottom = -235;  // the area's foot
constexpr float kThinkTop = kPrizeBottom - 3;  // a hair apart

void buildPrizePanel(BingoLandUIManager* table, SceneObject* view) {
    const float h = kPrizeTop - kPrizeBottom;
    SceneObject* panel = Make(view, "Prizes", {kPrizeX, (kPrizeTop + kPrizeBottom) / 2});
    AddSprite(panel, SpriteNames::PanelFrame, kPrizeW, h, kPanelDark, Depth::kBoard);
    Label* title =
        MakeLabel(panel, "Title", {0, h / 2 - 24}, "LINE WINS", 22, Color::White(), Depth::kBoard + 2, kPrizeW + 12, 32);
    title->bold = true;
    table->ThreeBingoLb = buildPrizeRow(panel, "Line3", h / 2 - 74, "3 IN A LINE");
    table->FourBingoLb = buildPrizeRow(panel, "Line4", h / 2 - 134, "4 IN A LINE");
    table->FiveBingoLb = buildPrizeRow(panel, "Line5", h / 2 - 194, "5 IN A LINE");
    // Two lines in the panel's foot, below the last row, that each language breaks where it reads best.
    MakeLabel(panel, "Note", {0, -h / 2 + 33}, "A full row\nwins its egg", 18, Color::Rgba8(190, 210, 255),
              Depth::kBoard + 2, kPrizeW - 12, 56);
}

void buildThinkCountdown(BingoLandUIManager* table, SceneObject* view) {
    // Below the prize panel, down to the board's foot.
    const float h = kThinkTop - kThinkBottom;
    SceneObject* think = Make(view, "ThinkObj", {kPrizeX, (kThinkTop + kThinkBottom) / 2});
    AddSprite(think, SpriteNames::PanelFrame, kPrizeW, h, kPanelDark, Depth::kBoard + 2);
    // Caption, countdown and DONE stacked with a margin inside the box at its top and foot.
    MakeLabel(think, "Caption", {0, h / 2 - 22}, "THINK", 24, kGold, Depth::kBoard + 3, kPrizeW, 30)->bold = true;
    SceneObject* digits = Make(think, "TimeBg", {0, 19});
    // One figure a second of the think time, the one shown counting down.
    for (int i = 1; i <= BingoLandUIManager::THINK_TIME_SECONDS; ++i) {
        SceneObject* digit = Make(digits, std::to_string(i));
        table->TimeBg[size_t(i - 1)] = digit;
        AddSprite(digit, SpriteNames::Circle, 42, 42, Color::Rgba8(242, 134, 6), Depth::kBoard + 3);
        MakeOutlinedLabel(digit, "Value", {0, 0}, std::to_string(i), 30, Color::White(), Depth::kBoard + 4, 42, 42,
                          Color::Rgba8(154, 91, 3));
    }
    // Done turning: the ball counts now, without waiting out the seconds left.
    MakeButton(
        think, "DoneBtn", {0, -h / 2 + 39}, {124, 60}, "DONE", [table] { table->onClickThinkDone(); }, Palette::kAccent,
        Depth::kBoard + 3, ButtonStyle::kSecondaryFont);
    think->SetActive(false);
    table->ThinkObj = think;
}

void buildNotices(BingoLandUIManager* table, SceneObject* view) {
    table->BingoObj = MakeBingoBurst(view, "BingoObj", {0, 20}, 300);

    const WinNotice win = BuildWinNotice(view, {0, 0},
                                         {.plate = {380, 160},
                                          .plateColor = kPanelDark,
                                          .title = "LINE WIN",
                                          .titleY = 42,
                                          .titleSize = 34,
                                          .titleBox = {360, 44},
                                          .coinsY = -24,
                                          .coinX = -110,
                                          .coinSize = 52,
                                          .amountSize = 60,
                                          .amountBox = {240, 70},
                                          .amountOutline = Color::Rgba8(137, 38, 4)});
    table->BingoWinNotice = win.notice;
    table->BingoWinCoins = win.amount;
}

}  // namespace

BingoLandUIManager* BuildBingoLandTable(SceneObject* parent, SideGameHost& host) {
    auto* table = parent->AddComponent<BingoLandUIManager>();
    table->host = &host;

    SceneObject* view = Make(parent, "MainView");
    AddSprite(view, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, Color::Rgba8(10, 16, 40, 200),
              Depth::kBoard - 1);
    AddAlphaTween(view, 0, 1, 0.5f);
    table->MainView = view;

    buildCard(table, view);
    buildPrizePanel(table, view);
    buildThinkCountdown(table, view);
    buildNotices(table, view);
    return table;
}

}  // namespace eggspin
