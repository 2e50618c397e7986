/*
 * Lays out the BingoChance table: a three by three card on the left, a ball count and prize list
 * on the right, and the notices shown over them. BuildBingoChanceTable creates the manager
 * component first, then passes it to buildCard, buildSidePanel and buildNotices, which hang scene
 * objects under its root and store pointers to the parts that change in its fields. Nothing here
 * runs the game. Overlays, rings, notices and the root itself are left inactive, to be switched on
 * later through those pointers or the returned component.
 */
#include "scene/BingoChanceScene.h"

#include <string>
#include <string_view>

#include "chance/bingochance/BingoChanceManager.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {
namespace {

constexpr Color kGold = Palette::kGold;
constexpr Color kBack = Color::Rgba8(60, 14, 50, 235);
constexpr Color kPanelDark = Color::Rgba8(30, 10, 34, 235);
constexpr Color kCell = Color::Rgba8(250, 244, 226);
constexpr Color kLine = Color::Rgba8(255, 90, 60, 210);
constexpr Color kOutline = Color::Rgba8(90, 20, 10);

// The bet window is hidden in chance games, so the board reaches below the side-game area.
constexpr float kBoardCenterY = -45;
// Centred on -45, the board spans y from -325 to 235. The title at 208, 44 high, fits between that
// top edge and the card frame, whose own top is at 177.
constexpr float kBoardHeight = 560;
constexpr Vec2 kCardCenter{-115, -50};
constexpr float kPitch = 146;
// 12 less than the pitch, which is the gap seen between neighbouring cells.
constexpr float kCellSize = 134;
// Three pitches make 438, 6 units more on each side than the outer cells' edges at 213 from the
// centre.
constexpr float kCardSpan = 3 * kPitch;
// The panel is 220 wide, so its left edge is at 122; the card frame ends at 112, which leaves 10
// between them. Moving or widening either one has to respect that gap.
constexpr float kPanelX = 232;

// Gives a cell's place relative to the card's centre, with row 0 at the top because y is up. Row
// 0, column 2 gives (146, 146), and row 1, column 1 gives (0, 0).
Vec2 cellPosition(int row, int col) {
    return {(static_cast<float>(col) - 1) * kPitch, (1 - static_cast<float>(row)) * kPitch};
}

// Fills one entry of the manager's cell array with the objects it switches. The index counts along
// the rows, so i = 5 is row 1, column 2. Depths rise from the panel (+1) through the star (+3) to
// the text (+4), so a number or FREE stays readable over its star.
void buildCell(BingoChanceManager::Cell& parts, SceneObject* cells, int i) {
    const bool centre = i == BingoChanceManager::CENTRE_CELL;
    SceneObject* cell = Make(cells, "Cell" + std::to_string(i), cellPosition(i / 3, i % 3));
    AddSprite(cell, SpriteNames::Panel, kCellSize, kCellSize, centre ? Color::Rgba8(255, 226, 150) : kCell,
              Depth::kBoard + 1);

    parts.Mark = MakeHintRing(cell, "Mark", kCellSize - 8, 4);
    parts.Mark->SetActive(false);

    SceneObject* star = Make(cell, "Star");
    AddSprite(star, SpriteNames::Star, kCellSize - 14, kCellSize - 14, Color::Rgba8(242, 134, 6), Depth::kBoard + 3);
    AddAlphaTween(star, 0, 1, 0.25f);
    AddScaleTween(star, 1.8f, 1.0f, 0.3f);
    // The centre is free, so its star shows from the start; the others begin without one.
    star->SetActive(centre);
    parts.Star = star;

    if (centre)
        MakeOutlinedLabel(cell, "Free", {0, -4}, "FREE", 30, Color::White(), Depth::kBoard + 4, kCellSize, 40,
                          kOutline);
    // The centre gets a number label too, empty and then deactivated, so Number and NumberLabel
    // are set for it as for any other cell and code that walks the cells needs no special case.
    Label* number =
        MakeOutlinedLabel(cell, "Number", {0, 0}, centre ? "" : std::to_string(i + 1), 60, Color::Rgba8(40, 30, 90),
                          Depth::kBoard + 4, kCellSize, kCellSize, Color::White());
    if (centre) number->gameObject().SetActive(false);
    parts.Number = &number->gameObject();
    parts.NumberLabel = number;
}

// A bar over a completed line that grows out from its middle.
SceneObject* lineOverlay(SceneObject* lines, std::string name, Vec2 at, float length, float degrees) {
    SceneObject* line = Make(lines, std::move(name), at);
    line->localEulerAngles = {0, 0, degrees};
    AddSprite(line, SpriteNames::Panel, length, 18, kLine, Depth::kBoard + 5);
    // The scale applies along the bar's own x axis, so a bar turned by 90 or 45 degrees still
    // grows along its length and keeps its thickness of 18.
    Tween* grow = AddTween(*line, TweenKind::Scale, 0.3f);
    grow->from = {0, 1, 1};
    grow->to = {1, 1, 1};
    grow->curve = TweenCurve::EaseOut;
    line->SetActive(false);
    return line;
}

void buildCard(BingoChanceManager* game, SceneObject* root) {
    SceneObject* card = Make(root, "Card", kCardCenter);
    MakeSprite(card, "Frame", {0, 0}, SpriteNames::PanelFrame, kCardSpan + 16, kCardSpan + 16,
               Color::Rgba8(120, 30, 80), Depth::kBoard);
    SceneObject* cells = Make(card, "NumberObjSet");
    // Positions come from i / 3 and i % 3, so they fit a card of nine cells; a tenth would land in
    // a fourth row, below the frame.
    for (int i = 0; i < BingoChanceManager::CARD_CELLS; ++i) buildCell(game->cells[size_t(i)], cells, i);
    game->NumberObjSet = cells;

    SceneObject* lines = Make(card, "Lines");
    // 418 long, so a bar stops 4 units short of the outer cells' edges at both ends.
    const float span = kCardSpan - 20;
    for (int k = 0; k < 3; ++k) {
        // Index k is the row for HLines and the column for VLines: HLines[0] lies at y 146 across
        // the top, VLines[0] at x -146 on the left.
        game->HLines[size_t(k)] = lineOverlay(lines, "HLine" + std::to_string(k), {0, cellPosition(k, 0).y}, span, 0);
        game->VLines[size_t(k)] = lineOverlay(lines, "VLine" + std::to_string(k), {cellPosition(0, k).x, 0}, span, 90);
    }
    // y is up: the row = column diagonal runs from the top left down to the bottom right.
    game->HVLine = lineOverlay(lines, "HVLine", {0, 0}, span * 1.38f, -45);
    // A full diagonal of the 418 square would be about 591; 1.38 gives about 577, which keeps the
    // bar's ends inside the corner cells.
    game->VHLine = lineOverlay(lines, "VHLine", {0, 0}, span * 1.38f, 45);
}

void buildSidePanel(BingoChanceManager* game, SceneObject* root) {
    SceneObject* panel = Make(root, "SidePanel", {kPanelX, kBoardCenterY});
    AddSprite(panel, SpriteNames::PanelFrame, 220, 520, kPanelDark, Depth::kBoard);

    SceneObject* balls = Make(panel, "Balls", {0, 200});
    MakeLabel(balls, "Caption", {0, 34}, "BALLS", Type::kCaption, Color::Rgba8(230, 190, 230), Depth::kBoard + 2, 200,
              24);
    MakeSprite(balls, "Icon", {-88, -10}, SpriteNames::Ball, 28, 28, Color::White(), Depth::kBoard + 2);
    // The count and its "/ 25 balls" read as one figure: the same size and weight, one line.
    game->BallCntLabel =
        MakeOutlinedLabel(balls, "Count", {-54, -10}, "0", 28, Color::White(), Depth::kBoard + 2, 40, 44, kOutline);
    // Aligned right against the target's left-aligned text, so a second digit grows away from the
    // slash.
    game->BallCntLabel->align = TextAlign::Right;
    // Outlines and all, the two keep a little apart.
    Label* target = MakeOutlinedLabel(balls, "Target", {39, -10}, "/ 25 balls", 28, Color::Rgba8(230, 190, 230),
                                      Depth::kBoard + 2, 130, 44, kOutline);
    target->align = TextAlign::Left;
    game->BallTagetLabel = target;

    MakeLabel(panel, "PrizeCaption", {0, 128}, "LINES  PRIZE", Type::kCaption, Color::Rgba8(230, 190, 230),
              Depth::kBoard + 2, 200, 26);
    for (int lines = 0; lines <= BingoChanceManager::ALL_LINES; ++lines) {
        // Rows are 32 high on a step of 36, leaving 4 between them: 0 lines sits at y 96, 3 lines
        // at -12.
        const float y = 96 - 36.0f * static_cast<float>(lines);
        SceneObject* row = Make(panel, "Prize" + std::to_string(lines), {0, y});
        AddSprite(row, SpriteNames::Panel, 196, 32, Color::Rgba8(80, 24, 70), Depth::kBoard + 1);
        MakeLabel(row, "Lines", {-62, 0}, std::to_string(lines), 22, Color::White(), Depth::kBoard + 2, 50, 28);
        const bool jackpot = lines == BingoChanceManager::ALL_LINES;
        // Prizes are read once, while the table is built, so the list does not follow a later
        // change. The top row shows a word instead of an amount, and so gets no coin.
        const std::string prize = jackpot ? "JACKPOT" : std::to_string(game->prizeOfLines(lines));
        Label* value = MakeLabel(row, "Value", {30, 0}, prize, 22, jackpot ? Color::Rgba8(255, 120, 200) : kGold,
                                 Depth::kBoard + 2, 120, 28);
        value->bold = true;
        if (!jackpot) MakeSprite(row, "Coin", {-22, 0}, SpriteNames::Coin, 22, 22, Color::White(), Depth::kBoard + 2);
    }
}

// Makes the hidden plate shared by the line prize and jackpot notices. It sits at kBoardTop + 2,
// so their contents must be at + 3 or higher to show.
SceneObject* notice(SceneObject* root, std::string name, Vec2 at, Vec2 size) {
    SceneObject* o = Make(root, std::move(name), at);
    AddSprite(o, SpriteNames::PanelFrame, size.x, size.y, Color::Rgba8(30, 10, 34), Depth::kBoardTop + 2);
    AddScaleTween(o, 0.2f, 1.0f, 0.3f, TweenCurve::Overshoot);
    o->SetActive(false);
    return o;
}

void buildNotices(BingoChanceManager* game, SceneObject* root) {
    const int d = Depth::kBoardTop + 3;
    game->BingoMark = MakeBingoBurst(root, "BingoMark", kCardCenter, 320);

    SceneObject* win = notice(root, "BingoWinNotice", {0, kBoardCenterY}, {400, 170});
    MakeLabel(win, "Title", {0, 44}, "LINE PRIZE", 34, Color::White(), d, 380, 44)->bold = true;
    SceneObject* coins = Make(win, "Coins", {0, -24});
    MakeSprite(coins, "Icon", {-110, 0}, SpriteNames::Coin, 56, 56, Color::White(), d);
    game->BingoWinCoins = MakeOutlinedLabel(coins, "Value", {20, 0}, "0", 62, kGold, d, 240, 72, kOutline);
    game->BingoWinNotice = win;

    SceneObject* jackpot = notice(root, "JackpotNotice", {0, kBoardCenterY}, {520, 220});
    MakeOutlinedLabel(jackpot, "Title", {0, 40}, "8 LINES!", 70, kGold, d, 500, 86, kOutline);
    MakeOutlinedLabel(jackpot, "Text", {0, -50}, "ON TO THE JACKPOT", 40, Color::Rgba8(255, 120, 200), d, 500, 52,
                      kOutline);
    game->JackpotNotice = jackpot;

    // Plate and text lie at + 4 and + 5, above both notices should they overlap.
    SceneObject* start = MakeFlashCaption(root, "StartTextSprite", {0, kBoardCenterY}, {520, 120}, Palette::kPlate,
                                          Depth::kBoardTop + 4);
    MakeOutlinedLabel(start, "Text", {0, 0}, "BINGO CHANCE!", 66, kGold, Depth::kBoardTop + 5, 520, 90, kOutline);
    game->StartTextSprite = start;
}

}  // namespace

BingoChanceManager* BuildBingoChanceTable(SceneObject* parent, ChanceHost& host) {
    SceneObject* root = Make(parent, "BingoChanceGame");
    auto* game = root->AddComponent<BingoChanceManager>();
    // Set before the builders run, as buildSidePanel already calls prizeOfLines on the component.
    game->host = &host;

    SceneObject* bg = Make(root, "BG", {0, kBoardCenterY});
    AddSprite(bg, SpriteNames::Panel, Layout::kSideGameWidth, kBoardHeight, kBack, Depth::kBoard - 1);
    MakeOutlinedLabel(root, "Title", {kCardCenter.x, 208}, "BINGO CHANCE", Type::kHeading, kGold, Depth::kBoard, 440,
                      44, kOutline);

    buildCard(game, root);
    buildSidePanel(game, root);
    buildNotices(game, root);

    root->SetActive(false);
    return game;
}

}  // namespace eggspin::scene
