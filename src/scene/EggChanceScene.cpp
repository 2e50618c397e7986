/*
 * Lays out the egg chance table, where the player picks three numbers and 13 balls decide the
 * prize, and connects it to its EggChanceUIManager. The table is made of an opening window
 * (Step1), a picking and play screen (Step2) and notices that lie over them. The builders share
 * one manager pointer and store in it the objects it switches or writes to; taps come back through
 * callbacks that call the manager. The steps start hidden, so showing the root alone leaves only
 * the backdrop and whatever the manager turns on.
 */
#include "scene/EggChanceScene.h"

#include <string>
#include <tuple>

#include "chance/eggchance/EggChanceUIManager.h"
#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {
namespace {

// The 5 x 5 numbers on the left, the prizes, ball count and start on the right. A number is a
// thumb's width apart from the next (48 CSS px on the narrowest phone); the grid reaches down
// over the stake row, which the egg chance does not show.
constexpr float kPitch = 96;
// A cell takes 88 of the 96 pitch, which leaves 8 units between neighbours. Five columns around x
// = -103 end at 133, and the side column starts at 252 - 98 = 154.
constexpr float kCellSize = 88;
constexpr Vec2 kGridCenter{-103, -58};
constexpr float kSideX = 252;
constexpr float kSideWidth = 196;

constexpr Color kBackdrop = Color::Rgba8(14, 18, 48, 235);
constexpr Color kPanelDark = Color::Rgba8(24, 30, 76, 240);
constexpr Color kRowColor = Color::Rgba8(40, 52, 116);
constexpr Color kCellColor = Color::Rgba8(52, 46, 110);
constexpr Color kGold = Palette::kGold;
constexpr Color kSoft = Color::Rgba8(190, 206, 255);
constexpr Color kOutline = Color::Rgba8(120, 40, 0);

// Builds the opening, which fills the whole side-game area and fades in over half a second. Its
// modal gets no close action, unlike a window the player can dismiss, so Step1 has to be switched
// off by code.
void buildLogo(EggChanceUIManager* table, SceneObject* root) {
    // The opening is a window over the whole table until the numbers can be picked.
    const int d = Depth::kWindow;
    SceneObject* logo = Make(root, "Step1");
    MakeModal(logo, d);
    AddSprite(logo, SpriteNames::PanelFrame, Layout::kSideGameWidth, Layout::kSideGameHeight, kPanelDark, d);
    MakeSprite(logo, "Glow", {0, 60}, SpriteNames::Glow, 560, 300, Color::Rgba8(255, 200, 90, 110), d + 1);
    MakeOutlinedLabel(logo, "Title", {0, 110}, "EGG CHANCE", 84, kGold, d + 3, 660, 100, kOutline);
    // Eggs of rising value across the panel: the tray is what is at stake.
    const int kinds[5] = {Global::EGG_SILVER, Global::EGG_Lv1, Global::EGG_Lv10, Global::EGG_Lv5, Global::EGG_GOLDEN};
    // The five eggs stand 110 apart from -220 to 220. The middle one, i = 2 at x = 0, is drawn a
    // quarter larger: 80 by 100 instead of 64 by 80.
    for (int i = 0; i < 5; ++i) {
        const float x = -220 + 110.0f * static_cast<float>(i);
        const float size = i == 2 ? 1.25f : 1.0f;
        MakeSprite(logo, "Egg" + std::to_string(i + 1), {x, -5}, Global::EGG_SPRITE_NAME[size_t(kinds[i])], 64 * size,
                   80 * size, Color::White(), d + 2);
    }
    MakeLabel(logo, "Line1", {0, -100}, "Pick 3 numbers", Type::kHeading, Color::White(), d + 2, 640, 44);
    MakeLabel(logo, "Line2", {0, -150}, "13 balls decide what your five eggs win", Type::kNote, kSoft, d + 2, 640, 40);
    AddAlphaTween(logo, 0, 1, 0.5f);
    logo->SetActive(false);
    table->Step1 = logo;
}

// Builds the number grid and the two captions above it. The callback given to MakeNumberBoard
// turns a cell into a button, adds its hidden hit mark and files it in NumberSet under its
// zero-based index `k`. It captures the manager by value, so it does not depend on this function's
// locals.
void buildNumbers(EggChanceUIManager* table, SceneObject* step) {
    const NumberBoardLook look{kPitch, kCellSize, kPanelDark, kCellColor, "NumberLb", 36, Color::Rgba8(0, 0, 0, 140)};
    MakeNumberBoard(step, "Numbers", kGridCenter, EggChanceUIManager::NUMBER_COUNT, look,
                    [table](int k, SceneObject* item) {
                        // The click passes the cell object, not its number. The hit limit equals
                        // the pitch, so a touch area of that size reaches 4 units beyond the cell
                        // on each side and ends where the neighbour's begins; a larger one would
                        // make taps between two numbers ambiguous.
                        AddButton(item, [table, item] { table->onClickItem(item); }, {kCellSize, kCellSize})
                            ->hitLimit = {kPitch, kPitch};
                        // A picked number a ball has landed on says so, in words as well as colour.
                        SceneObject* hit = Make(item, "HitMark", {0, -kCellSize * 0.5f + 6});
                        // As wide as the cell: the word is longer in some languages; tall enough to
                        // leave the word a margin above and below.
                        AddSprite(hit, SpriteNames::Panel, kCellSize - 4, 28, Color::Rgba8(200, 30, 40), Depth::kBoard + 5);
                        // The mark is centred at -44 + 6 = -38 and is 28 high, so it runs from -24
                        // to -52. It hangs 8 units below its own cell and stops at the top edge of
                        // the cell beneath; a taller mark would cover that cell.
                        MakeBoldLabel(hit, "Text", {0, 0}, "HIT", 16, Color::White(), Depth::kBoard + 6, 84, 20);
                        hit->SetActive(false);
                        table->NumberSet[size_t(k)] = item;
                    });
    // This prompt and the hit count below share one place and depth, so only one of them may be
    // active at a time.
    Label* choose = MakeOutlinedLabel(step, "ChooseThreeText", {kGridCenter.x, 212}, "PICK 3 NUMBERS", Type::kHeading,
                                      kGold, Depth::kBoard + 2, 400, 40, kOutline);
    table->ChooseThreeText = &choose->gameObject();
    // Once the balls roll, the same place counts the hits.
    Label* hits = MakeOutlinedLabel(step, "HitCount", {kGridCenter.x, 212}, "HITS 0 / 3", 30, kGold, Depth::kBoard + 2,
                                    400, 40, kOutline);
    hits->gameObject().SetActive(false);
    table->HitCountLabel = hits;
}

// One prize row: the hit count caption ("Text", which flashes on the result) over the prize.
constexpr float kPrizeY = -13;  // the prize's line in a row, below the caption's
// Half the height is 29. The caption's box, 28 high at y = 15, runs from 29 to 1, and the prize's,
// 28 high at -13, from 1 to -27, so the two lines meet without overlapping.
constexpr float kRowH = 58;     // both lines, an outlined prize's too, inside the row
SceneObject* prizeRow(SceneObject* panel, std::string name, float y, std::string_view caption) {
    SceneObject* row = Make(panel, std::move(name), {0, y});
    AddSprite(row, SpriteNames::Panel, kSideWidth - 20, kRowH, kRowColor, Depth::kBoard + 2);
    Label* text = MakeBoldLabel(row, "Text", {-14, 15}, caption, 24, Color::White(), Depth::kBoard + 3, 140, 28);
    text->align = TextAlign::Left;
    // The blink swings between full alpha and 0.15. The second tween starts at that same 0.15 and
    // climbs to 1, so it can bring the caption back after the flashing; the two low values have to
    // stay equal to avoid a jump.
    Tween* blink = AddAlphaTween(&text->gameObject(), 1, 0.15f, 0.15f);
    blink->style = TweenStyle::PingPong;
    AddAlphaTween(&text->gameObject(), 0.15f, 1, 0.2f);
    return row;
}

// Builds the prize panel with four rows 60 apart, from 80 down to -100, which leaves 2 units
// between rows 58 high. Only the panel is stored, as CenterPart: the rows, captions and coin
// labels have to be found beneath it, so their names matter to any code that looks them up.
void buildPrizes(EggChanceUIManager* table, SceneObject* step) {
    SceneObject* prizes = Make(step, "CenterPart", {kSideX, 88});
    AddSprite(prizes, SpriteNames::PanelFrame, kSideWidth, 290, kPanelDark, Depth::kBoard + 1);
    MakeBoldLabel(prizes, "Title", {0, 124}, "PRIZES", 26, kSoft, Depth::kBoard + 2, 240, 32);

    SceneObject* three = prizeRow(prizes, "3Hit", 80, "3 HITS");
    MakeOutlinedLabel(three, "Prize", {10, kPrizeY}, "JACKPOT", 24, kGold, Depth::kBoard + 3, 150, 28, kOutline);

    // Both tuples must have the same type for the braced list to compile, so the heights are
    // written as floats in both. The coin amounts start at "0" and are not set here.
    for (const auto& [name, y, caption] : {std::tuple{"2Hit", 20.0f, "2 HITS"}, std::tuple{"1Hit", -40.0f, "1 HIT"}}) {
        SceneObject* row = prizeRow(prizes, name, y, caption);
        MakeSprite(row, "CoinIcon", {-30, kPrizeY}, SpriteNames::Coin, 24, 24, Color::White(), Depth::kBoard + 3);
        Label* coins = MakeBoldLabel(row, "Coin", {30, kPrizeY}, "0", 26, kGold, Depth::kBoard + 3, 90, 28);
        coins->align = TextAlign::Left;
    }

    SceneObject* none = prizeRow(prizes, "0Hit", -100, "NO HIT");
    MakeSprite(none, "Egg", {-20, kPrizeY}, Global::EGG_SPRITE_NAME[Global::EGG_Lv1], 22, 28, Color::White(),
               Depth::kBoard + 3);
    MakeLabel(none, "Count", {25, kPrizeY}, "x 1", 24, Color::White(), Depth::kBoard + 3, 60, 28);
    table->CenterPart = prizes;
}

void buildBallCount(EggChanceUIManager* table, SceneObject* step) {
    SceneObject* count = Make(step, "BallCount", {kSideX, -106});
    AddSprite(count, SpriteNames::PanelFrame, kSideWidth, 84, kPanelDark, Depth::kBoard + 1);
    MakeLabel(count, "Caption", {0, 22}, "BALLS", Type::kCaption, kSoft, Depth::kBoard + 2, 180, 28);
    // The count and its "/ 13 balls" read as one figure: the same size and weight, one line.
    // The pair stands in the panel's middle: the count ends where its target begins.
    Label* launched =
        MakeBoldLabel(count, "BallCntLabel", {-81, -12}, "0", 32, Color::White(), Depth::kBoard + 2, 70, 40);
    // The count's box ends at -81 + 35 = -46 and the target's begins at 27 - 65 = -38. Aligned
    // towards each other they keep that gap of 8, and going from "9" to "10" the count grows to
    // the left without moving the target.
    launched->align = TextAlign::Right;
    Label* target = MakeBoldLabel(count, "BallTagetLabel", {27, -12}, EggChanceUIManager::TARGET_TEXT, 28, kSoft,
                                  Depth::kBoard + 2, 130, 40);
    target->align = TextAlign::Left;
    table->BallCntLabel = launched;
    table->BallTagetLabel = target;
}

void buildStartButton(EggChanceUIManager* table, SceneObject* step) {
    Button* start = MakeButton(
        step, "StartBtn", {kSideX, -186}, {180, ButtonStyle::kPrimaryHeight}, "START",
        [table] { table->onClickStartBtn(); }, Palette::kAccent, Depth::kBoard + 3, Type::kFigure);
    SceneObject* o = &start->gameObject();
    // At its peak of 1.06 the 180-wide button measures about 191, still inside the 196-wide side
    // column.
    Tween* pulse = AddScaleTween(o, 1.0f, 1.06f, 0.5f, TweenCurve::EaseInOut);
    pulse->style = TweenStyle::PingPong;
    o->SetActive(false);
    table->StartBtn = o;
}

void buildPicking(EggChanceUIManager* table, SceneObject* root) {
    SceneObject* step = Make(root, "Step2");
    AddAlphaTween(step, 0, 1, 0.4f);
    buildNumbers(table, step);
    buildPrizes(table, step);
    buildBallCount(table, step);
    buildStartButton(table, step);
    step->SetActive(false);
    table->Step2 = step;
}

// Builds a hidden framed notice with its title and returns it, so the caller can add the contents
// and store the pointer. The title hangs 46 below the top edge whatever the height: at y = 59 in a
// panel 210 high, at 79 in one 250 high.
SceneObject* noticePanel(SceneObject* root, std::string name, Vec2 size, std::string_view title, Color titleColor) {
    SceneObject* notice = MakeFramedPanel(root, std::move(name), {0, 10}, size, Color::Rgba8(30, 20, 70),
                                          Color::Rgba8(70, 60, 150), Depth::kBoardTop + 1);
    MakeOutlinedLabel(notice, "Title", {0, size.y * 0.5f - 46}, title, 46, titleColor, Depth::kBoardTop + 3, size.x, 56,
                      kOutline);
    notice->SetActive(false);
    return notice;
}

void buildNotices(EggChanceUIManager* table, SceneObject* root) {
    SceneObject* caption =
        MakeFlashCaption(root, "StartTextSprite", {0, 10}, {320, 100}, Palette::kPlate, Depth::kBoardTop + 5);
    MakeOutlinedLabel(caption, "Text", {0, 0}, "START", 68, kGold, Depth::kBoardTop + 6, 320, 100, kOutline);
    table->StartTextSprite = caption;

    SceneObject* win = noticePanel(root, "BingoWinNotice", {440, 210}, "YOU WIN!", kGold);
    SceneObject* coins = Make(win, "Coins", {0, -30});
    MakeSprite(coins, "Icon", {-120, 0}, SpriteNames::Coin, 60, 60, Color::White(), Depth::kBoardTop + 3);
    table->BingoWinCoins =
        MakeOutlinedLabel(coins, "Value", {25, 0}, "0", 64, kGold, Depth::kBoardTop + 3, 260, 76, kOutline);
    AddScaleTween(win, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    table->BingoWinNotice = win;

    SceneObject* egg = noticePanel(root, "BingoEggNotice", {440, 250}, "NO HIT", Color::White());
    MakeSprite(egg, "Egg", {0, -10}, Global::EGG_SPRITE_NAME[Global::EGG_Lv1], 72, 90, Color::White(),
               Depth::kBoardTop + 3);
    MakeLabel(egg, "Text", {0, -92}, "An egg for your tray", Type::kNote, kSoft, Depth::kBoardTop + 3, 420, 36);
    table->BingoEggNotice = egg;

    // This notice stands on a star instead of a framed panel, so it does not go through
    // noticePanel and has to add its title and hide itself. It shares the place and depths of the
    // other two result notices, so only one of the three should be shown at once.
    SceneObject* jackpot = Make(root, "JackpotNotice", {0, 10});
    AddSprite(jackpot, SpriteNames::Star, 440, 440, Color::Rgba8(255, 190, 40, 235), Depth::kBoardTop + 2);
    MakeOutlinedLabel(jackpot, "Hits", {0, 56}, "3 HITS!", 50, Color::White(), Depth::kBoardTop + 3, 400, 60, kOutline);
    MakeOutlinedLabel(jackpot, "Text", {0, -10}, "JACKPOT", 72, Color::Rgba8(255, 60, 60), Depth::kBoardTop + 3, 420,
                      86, Color::White());
    MakeLabel(jackpot, "Next", {0, -72}, "GAME", 40, Color::White(), Depth::kBoardTop + 3, 300, 50)->bold = true;
    AddScaleTween(jackpot, 0.2f, 1.0f, 0.4f, TweenCurve::Overshoot);
    jackpot->SetActive(false);
    table->JackpotNotice = jackpot;
}

}  // namespace

// The root is switched off before the component is added, so the table is not active while its
// fields are still being filled. The caller has to activate it later. The manager keeps a plain
// pointer to `host`, which therefore must outlive the table.
EggChanceUIManager* BuildEggChanceTable(SceneObject* parent, ChanceHost& host) {
    SceneObject* root = Make(parent, "EggChanceGame");
    root->SetActive(false);
    auto* table = root->AddComponent<EggChanceUIManager>();
    table->host = &host;
    AddSprite(root, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, kBackdrop, Depth::kBoard - 1);
    buildLogo(table, root);
    buildPicking(table, root);
    buildNotices(table, root);
    return table;
}

}  // namespace eggspin::scene
