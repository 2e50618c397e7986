/*
 * Builds the LevelUp table: a five-rung prize ladder beside a colour legend, stage captions,
 * result notices and two opening windows. BuildLevelUpTable makes the root and its component,
 * draws the backdrop, then calls a helper for each group, which stores the group's objects in the
 * component. The ladder, the legend, the captions and the notices start hidden, as does the root.
 * Heights are measured from kBoardCenterY, where the groups stand or nearly so, and their children
 * use offsets from it. Prizes appear here as text only.
 */
#include "scene/LevelUpScene.h"

#include <string>
#include <string_view>

#include "chance/levelup/LevelUPGameUIManager.h"
#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {
namespace {

constexpr Color kGold = Palette::kGold;
constexpr Color kBack = Color::Rgba8(36, 16, 70, 235);
constexpr Color kPanelDark = Color::Rgba8(18, 14, 48, 235);
constexpr Color kRung = Color::Rgba8(62, 44, 120);
constexpr Color kBrown = Color::Rgba8(160, 100, 50);
constexpr Color kRed = Color::Rgba8(235, 50, 60);
constexpr Color kBlue = Color::Rgba8(50, 120, 255);
constexpr Color kGreen = Color::Rgba8(40, 190, 90);
constexpr Color kOutline = Color::Rgba8(80, 30, 0);

// The bet window is hidden in chance games, so the board reaches below the side-game area.
constexpr float kBoardCenterY = -45;
// With the centre at -45 the board reaches from y = 235 down to -325.
constexpr float kBoardHeight = 560;
constexpr float kLadderX = -200;
constexpr float kRungPitch = 86;
constexpr float kRungW = 270;
// Ten units less than kRungPitch, which leaves the gap between rungs.
constexpr float kRungH = 76;
constexpr float kLegendX = 175;

// Stages count from 0 and stage 2 lies on the board's centre: stage 0 gives -217, stage 4 gives
// 127. Callers that build under the ladder subtract kBoardCenterY again, since the ladder already
// stands there.
float rungY(int stage) { return kBoardCenterY - 2 * kRungPitch + kRungPitch * static_cast<float>(stage); }

// One rung of the ladder: the stage and what its brown panels win.
void buildRung(SceneObject* rungs, int stage, std::string_view prize, std::string_view icon) {
    SceneObject* rung = Make(rungs, "Rung" + std::to_string(stage + 1), {0, rungY(stage) - kBoardCenterY});
    AddSprite(rung, SpriteNames::Panel, kRungW, kRungH, kRung, Depth::kBoard + 1);
    // Clear of the arrow that points at the rung being played.
    MakeLabel(rung, "Stage", {-72, 0}, "STAGE " + std::to_string(stage + 1), 24, Color::Rgba8(200, 190, 250),
              Depth::kBoard + 2, 110, 30);
    // Whatever is not the coin is taken to be an egg and drawn taller than wide, 38 by 46.
    const bool egg = icon != SpriteNames::Coin;
    MakeSprite(rung, "Icon", {10, 0}, icon, egg ? 38.0f : 40.0f, egg ? 46.0f : 40.0f, Color::White(),
               Depth::kBoard + 2);
    Label* value = MakeLabel(rung, "Prize", {76, 0}, prize, 28, kGold, Depth::kBoard + 2, 100, 34);
    value->bold = true;
}

// The rungs are captions written out by hand; the figures in them are not passed on to the
// component. The ladder stays hidden until stagePanel is switched on.
void buildLadder(LevelUPGameUIManager* game, SceneObject* root) {
    SceneObject* ladder = Make(root, "stagePanel", {kLadderX, kBoardCenterY});
    AddSprite(ladder, SpriteNames::PanelFrame, kRungW + 24, 5 * kRungPitch + 30, kPanelDark, Depth::kBoard);
    SceneObject* rungs = Make(ladder, "Rungs");
    buildRung(rungs, 0, "50", SpriteNames::Coin);
    buildRung(rungs, 1, "150", SpriteNames::Coin);
    buildRung(rungs, 2, "500", SpriteNames::Coin);
    buildRung(rungs, 3, "×1", Global::EGG_SPRITE_NAME[Global::EGG_GOLDEN]);
    buildRung(rungs, 4, "1500", SpriteNames::Coin);
    // This loop follows STAGE_COUNT while the five rungs above are listed one by one, so changing
    // the number of stages means changing both.
    for (int stage = 0; stage < LevelUPGameUIManager::STAGE_COUNT; ++stage) {
        // A gold rim round the rung the ball is played for: it sits under the rung, which covers its middle.
        SceneObject* here = Make(ladder, "Stage" + std::to_string(stage + 1), {0, rungY(stage) - kBoardCenterY});
        // Shows 7 units at the sides and 6 above and below the rung; it shares the frame's depth
        // and lies under the rungs at kBoard + 1.
        AddSprite(here, SpriteNames::Panel, kRungW + 14, kRungH + 12, kGold, Depth::kBoard);
        MakeSprite(here, "Arrow", {-kRungW / 2 - 4, 0}, SpriteNames::ArrowRight, 34, 40, kGold, Depth::kBoard + 4);
        here->SetActive(false);
    }
    AddScaleTween(ladder, 0.3f, 1.0f, 0.4f, TweenCurve::Overshoot);
    ladder->SetActive(false);
    game->stagePanel = ladder;
}

void buildLegendRow(SceneObject* legend, int row, Color swatch, std::string_view mark, std::string_view numbers,
                    std::string_view meaning) {
    // Rows 0 to 3 land at y = 120, 58, -4 and -66.
    SceneObject* line = Make(legend, "Row" + std::to_string(row), {0, 120 - 62.0f * static_cast<float>(row)});
    // The disk's own panel, marked as on the disk: the legend reads without its colours too.
    // The numbers' column is as wide as its longest ("11-15, 21-25"), the meaning's starts after it.
    MakeSprite(line, "Swatch", {-130, 0}, mark, 44, 44, swatch, Depth::kBoard + 2);
    Label* which =
        MakeLabel(line, "Numbers", {-36, 0}, numbers, 20, Color::Rgba8(200, 190, 250), Depth::kBoard + 2, 136, 28);
    // The column's left edge is -104, just right of the swatch's edge at -108; it ends at 32 and
    // the meaning starts at 49.
    which->align = TextAlign::Left;
    Label* what = MakeLabel(line, "Meaning", {104, 0}, meaning, 24, Color::White(), Depth::kBoard + 2, 110, 30);
    what->bold = true;
    what->align = TextAlign::Left;
}

void buildLegend(LevelUPGameUIManager* game, SceneObject* root) {
    SceneObject* legend = Make(root, "Legend", {kLegendX, kBoardCenterY});
    legend->SetActive(false);
    game->legend = legend;
    AddSprite(legend, SpriteNames::PanelFrame, 330, 360, kPanelDark, Depth::kBoard);
    MakeOutlinedLabel(legend, "Title", {0, 160}, "ONE BALL A STAGE", 24, kGold, Depth::kBoard + 2, 320, 32, kOutline);
    // Colours and marks match the disk's materials as buildDisk sets them: brown dotted, red hit,
    // blue lit, green goal. Change them together.
    buildLegendRow(legend, 0, kBrown, SpriteNames::DiskPanelDotted, "1-5", "PRIZE");
    buildLegendRow(legend, 1, kRed, SpriteNames::DiskPanelHit, "6-10, 16-20", "CLIMB");
    buildLegendRow(legend, 2, kBlue, SpriteNames::DiskPanelLit, "11-15, 21-25", "OUT");
    buildLegendRow(legend, 3, kGreen, SpriteNames::DiskPanelGoal, "stage 5", "PRIZE");
    MakeLabel(legend, "Final", {0, -140}, "On stage 5 every panel wins", Type::kCaption, Color::Rgba8(200, 190, 250),
              Depth::kBoard + 2, 340, 28);
}

constexpr float kNoticeWidth = 680, kNoticeHeight = 400;

// Both windows stand on the same spot at the same depth, so they are to be shown one after the
// other; each is modal and holds back what lies behind it.
void buildOpening(LevelUPGameUIManager* game, SceneObject* root) {
    // The two opening notices are windows over the whole table until the ladder starts.
    const int d = Depth::kWindow;
    SceneObject* first = Make(root, "Notice1", {0, kBoardCenterY + 20});
    MakeModal(first, d);
    // As wide as the board: nothing of the ladder or its legend shows round its edges.
    AddSprite(first, SpriteNames::PanelFrame, kNoticeWidth, kNoticeHeight, Color::Rgba8(60, 24, 110), d);
    MakeOutlinedLabel(first, "Title", {0, 105}, "LEVEL UP!", 78, kGold, d + 2, 540, 96, kOutline);
    SceneObject* level = Make(first, "Level", {0, -40});
    AddSprite(level, SpriteNames::Star, 150, 150, kGold, d + 1);
    // "2" is only the starting text; the component keeps the label so that it can be changed.
    game->LevelLB = MakeOutlinedLabel(level, "Value", {0, -6}, "2", 56, Color::White(), d + 2, 140, 70, kOutline);
    MakeLabel(first, "Caption", {0, -140}, "You reached a new level", 26, Color::White(), d + 2, 520, 34);
    SceneObject* start = Make(first, "Start", {0, -40});
    AddParticles(Make(start, "Effect"), 2.5f, kGold, 40, 220);
    AddAlphaTween(first, 0, 1, 0.5f);
    first->SetActive(false);
    game->Notice1 = first;

    SceneObject* second = Make(root, "Notice2", {0, kBoardCenterY + 20});
    MakeModal(second, d);
    AddSprite(second, SpriteNames::PanelFrame, kNoticeWidth, kNoticeHeight, Color::Rgba8(60, 24, 110), d);
    MakeOutlinedLabel(second, "Title", {0, 110}, "BONUS LADDER", 54, kGold, d + 2, 540, 70, kOutline);
    MakeLabel(second, "Line0", {60, 30}, "Five stages, one ball each.", 26, Color::White(), d + 2, 400, 34);
    MakeLabel(second, "Line1", {60, -10}, "Red striped panels climb a stage,", 26, Color::White(), d + 2, 420, 34);
    MakeLabel(second, "Line2", {60, -50}, "brown dotted panels win.", 26, Color::White(), d + 2, 420, 34);
    MakeLabel(second, "Line3", {0, -120}, "The higher the stage, the bigger the prize!", Type::kBody, kGold, d + 2, 540,
              32);
    // Neither rotation tween is stored in the component, and both turn the same object: they must
    // not run together, and the adding order, spin then shake, is part of what tells them apart.
    SceneObject* up = Make(second, "Up", {-190, 0});
    AddSprite(up, SpriteNames::ArrowUp, 110, 130, Color::Rgba8(90, 230, 120), d + 1);
    // A full turn, then a shake that is stopped after a second.
    Tween* spin = AddTween(*up, TweenKind::Rotation, 0.2f);
    spin->from = {0, 0, 0};
    spin->to = {0, 0, 360};
    Tween* shake = AddTween(*up, TweenKind::Rotation, 0.12f);
    // PingPong swings between -15 and 15 degrees, 0.12 s each way, with no end of its own.
    shake->from = {0, 0, -15};
    shake->to = {0, 0, 15};
    shake->style = TweenStyle::PingPong;
    AddAlphaTween(second, 0, 1, 0.4f);
    second->SetActive(false);
    game->Notice2 = second;
}

// The stageLb parent is left active and the captions under it are hidden singly, so showing a
// stage means switching on its child: stage1 for stage 0.
void buildStageCaptions(LevelUPGameUIManager* game, SceneObject* root) {
    SceneObject* captions = Make(root, "stageLb", {0, kBoardCenterY});
    for (int stage = 0; stage < LevelUPGameUIManager::STAGE_COUNT; ++stage) {
        SceneObject* caption = Make(captions, "stage" + std::to_string(stage + 1));
        // Opaque: the ladder's figures must not show through the caption's text.
        AddSprite(caption, SpriteNames::Panel, 440, 120, Color::Rgba8(20, 10, 40), Depth::kBoardTop);
        // Stages count from 0 in code and from 1 on screen: stage 1 reads STAGE 2, and LAST_STAGE
        // gets its own words.
        const std::string text =
            stage == LevelUPGameUIManager::LAST_STAGE ? "FINAL STAGE" : "STAGE " + std::to_string(stage + 1);
        MakeOutlinedLabel(caption, "Text", {0, 0}, text, 64, kGold, Depth::kBoardTop + 1, 420, 90, kOutline);
        AddScaleTween(caption, 2.5f, 1.0f, 0.35f);
        caption->SetActive(false);
    }
    game->stageLb = captions;
}

// Common frame of the four result notices, returned hidden. The caller adds the lower half at
// kBoardTop + 5, one step above the frame.
SceneObject* noticeFrame(SceneObject* root, std::string name, std::string_view title, Color titleColor) {
    const int d = Depth::kBoardTop + 4;
    SceneObject* notice = Make(root, std::move(name), {0, kBoardCenterY});
    AddSprite(notice, SpriteNames::PanelFrame, 420, 200, Color::Rgba8(20, 10, 40), d);
    MakeOutlinedLabel(notice, "Title", {0, 52}, title, 44, titleColor, d + 1, 400, 56, kOutline);
    AddScaleTween(notice, 0.2f, 1.0f, 0.3f, TweenCurve::Overshoot);
    notice->SetActive(false);
    return notice;
}

void buildResultNotices(LevelUPGameUIManager* game, SceneObject* root) {
    const int d = Depth::kBoardTop + 5;
    SceneObject* win = noticeFrame(root, "BingoWinNotice", "YOU WIN", kGold);
    SceneObject* coins = Make(win, "Coins", {0, -26});
    MakeSprite(coins, "Icon", {-110, 0}, SpriteNames::Coin, 64, 64, Color::White(), d);
    game->BingoWinCoins = MakeOutlinedLabel(coins, "Value", {30, 0}, "0", 64, kGold, d, 240, 76, kOutline);
    game->BingoWinNotice = win;

    // Shows the same golden egg and ×1 as the fourth rung. The text is fixed, so no label is
    // stored.
    SceneObject* egg = noticeFrame(root, "BingoEggNotice", "YOU WIN", kGold);
    MakeSprite(egg, "Egg", {-60, -30}, Global::EGG_SPRITE_NAME[Global::EGG_GOLDEN], 72, 90, Color::White(), d);
    MakeOutlinedLabel(egg, "Label", {50, -30}, "×1", 60, Color::White(), d, 140, 76, kOutline);
    game->BingoEggNotice = egg;

    SceneObject* next = noticeFrame(root, "NextNotice", "NEXT STAGE!", Color::Rgba8(255, 120, 120));
    MakeSprite(next, "Arrow", {0, -36}, SpriteNames::ArrowUp, 70, 80, kRed, d);
    game->NextNotice = next;

    SceneObject* out = noticeFrame(root, "OutNotice", "OUT", Color::Rgba8(140, 180, 255));
    MakeLabel(out, "Text", {0, -36}, "Better luck next level", 28, Color::White(), d, 400, 36);
    game->OutNotice = out;
}

}  // namespace

LevelUPGameUIManager* BuildLevelUpTable(SceneObject* parent, ChanceHost& host) {
    SceneObject* root = Make(parent, "LevelUpGame");
    auto* game = root->AddComponent<LevelUPGameUIManager>();
    // Keeps the address only: the host has to live as long as the table.
    game->host = &host;

    SceneObject* bg = Make(root, "BG", {0, kBoardCenterY});
    // One step behind kBoard, where the ladder's and the legend's frames are drawn.
    AddSprite(bg, SpriteNames::Panel, Layout::kSideGameWidth, kBoardHeight, kBack, Depth::kBoard - 1);
    AddAlphaTween(bg, 0, 1, 0.6f);
    game->BG = bg;

    buildLadder(game, root);
    buildLegend(game, root);
    buildStageCaptions(game, root);
    buildResultNotices(game, root);
    buildOpening(game, root);

    // Switched off last; the parts above are already wired to the component by then.
    root->SetActive(false);
    return game;
}

}  // namespace eggspin::scene
