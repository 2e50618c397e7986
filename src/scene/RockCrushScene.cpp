#include "scene/RockCrushScene.h"

#include <string>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"

namespace eggspin::scene {
namespace {

using Table = RockCrushUIManager;

// The field is laid out in its own units, 150 a cell, and scaled into the
// side-game area; the rockets' flights (1080 across, 1150 up) then run from
// just outside one edge of the field to just outside the other, within the area.
constexpr float kPitch = 150;
// A cell of 150 field units comes out 150 x 0.42 = 63 canvas units wide.
constexpr float kFieldScale = 0.42f;
constexpr Vec2 kFieldCenter{-112, -4};  // canvas units within the side-game area
constexpr float kFieldSize = Table::COLS * kPitch;
// The flight vector points left, so its x is negative and this start is positive: 1080 across
// gives a start at 540 and an end at -540. Deriving it from the flight keeps the path centred on
// the field when the length changes.
constexpr float kHRocketStartX = -Table::HROCKET_FLIGHT.x / 2;  // right of the field, flying left
constexpr float kVRocketStartY = -Table::VROCKET_FLIGHT.y / 2;  // below the field, flying up
constexpr float kRocketFlightSeconds = 0.7f;
// With the item at scale 1 the panel ends at 212 + 100 = 312, and the next-game arrow's sprite
// begins at 350 - 15 - 13 = 322.
constexpr float kInfoX = 212;  // the side panel, right of the field
constexpr float kInfoW = 200;  // ends clear of the next-game arrow

constexpr Color kSoil = Color::Rgba8(58, 38, 24);
constexpr Color kFrame = Color::Rgba8(120, 84, 48);
constexpr Color kRockTint = Color::Rgba8(236, 222, 200);
constexpr Color kNumberOutline = Color::Rgba8(54, 36, 20);
constexpr Color kGold = Palette::kGold;
constexpr Color kPanelDark = Color::Rgba8(30, 22, 16, 230);

// Centre of a cell in field units. Row 0 is at the top, so y falls as the row grows: (0, 0) gives
// (-375, 375) and (1, 0) gives (-375, 225). The 2.5 centres a grid of six by six; another grid
// size needs another offset here.
Vec2 cellPosition(int row, int col) { return {(col - 2.5f) * kPitch, (2.5f - row) * kPitch}; }

// The blast of a bomb: made at ten times the field's particle size, which the
// first blast brings down (sizes from 1 up are scaled by 0.0667) to 0.8.
SceneObject* buildBlast(SceneObject* cell) {
    SceneObject* effect = Make(cell, "Effect");
    effect->localScale = {3, 3, 1};
    ParticleSystem* fire = AddParticles(effect, 0.8f, Color::Rgba8(255, 150, 40), 36, 70);
    fire->startSize = 12;
    SceneObject* dust = Make(effect, "Dust");
    ParticleSystem* smoke = AddParticles(dust, 1.0f, Color::Rgba8(160, 140, 120, 200), 18, 45);
    smoke->startSize = 0.9f;
    return effect;
}

void buildCell(Table* table, SceneObject* cells, int index) {
    const int row = index / Table::COLS;
    const int col = index % Table::COLS;
    SceneObject* cell = Make(cells, "Cell" + std::to_string(index), cellPosition(row, col));
    Table::Cell& parts = table->cells[size_t(index)];
    parts.BG = &MakeSprite(cell, "BG", {0, 0}, SpriteNames::Rock, kPitch - 4, kPitch - 4, kRockTint, Depth::kBoard + 2)
                    ->gameObject();
    parts.NumberLabel = MakeOutlinedLabel(cell, "Number", {0, 0}, std::to_string(index + 1), 66, Color::White(),
                                          Depth::kBoard + 4, kPitch, kPitch, kNumberOutline);
    parts.Number = &parts.NumberLabel->gameObject();

    parts.Bomb = &MakeSprite(cell, "Bomb", {0, 4}, SpriteNames::RcBomb, 112, 112, Color::White(), Depth::kBoard + 3)
                      ->gameObject();
    parts.Coin = Make(cell, "Coin");
    AddSprite(parts.Coin, SpriteNames::RcCoin, 108, 108, Color::White(), Depth::kBoard + 3);
    parts.CoinLabel =
        // The field is drawn at 0.42: 58 units are 12 CSS px on the narrowest phone.
        MakeOutlinedLabel(parts.Coin, "Label", {0, -46}, "", 58, kGold, Depth::kBoard + 5, kPitch, 62, kNumberOutline);
    parts.Rocket =
        &MakeSprite(cell, "Rocket", {0, 0}, SpriteNames::RcRocket, 112, 112, Color::White(), Depth::kBoard + 3)
             ->gameObject();
    parts.EggSprite = MakeSprite(cell, "Egg", {0, 2}, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], 88, 110,
                                 Color::White(), Depth::kBoard + 3);
    parts.Egg = &parts.EggSprite->gameObject();
    parts.Present =
        &MakeSprite(cell, "Present", {0, 2}, SpriteNames::RcPresent, 112, 112, Color::White(), Depth::kBoard + 3)
             ->gameObject();
    parts.Effect = buildBlast(cell);

    // The target blink; the trip sets its values.
    AddAlphaTween(cell, 1, 0.5f, 0.2f);
    table->NumberObjSet[size_t(index)] = cell;
}

// The sprite points up at rotation 0 and positive turns go counter-clockwise, so 90 makes it point
// left. The flame is placed in the rocket's own space: its offset (0, -60) becomes (60, 0) after
// that turn, still behind the tail.
SceneObject* buildFlyingRocket(SceneObject* field, std::string name, float turn, Color trail) {
    SceneObject* rocket = Make(field, std::move(name));
    rocket->localEulerAngles = {0, 0, turn};
    AddSprite(rocket, SpriteNames::RcRocket, 150, 150, Color::White(), Depth::kBoard + 9);
    ParticleSystem* flame = AddParticles(Make(rocket, "Effect", {0, -60}), 0.4f, trail, 28, 60);
    flame->loop = true;
    // An even flight: the rocket spends no time lingering outside the field.
    AddPositionTween(rocket, {0, 0, 0}, {0, 0, 0}, kRocketFlightSeconds);
    // Inactive until a flight is set up, because both tween ends are still the field's centre.
    rocket->SetActive(false);
    return rocket;
}

void buildField(Table* table, SceneObject* view) {
    SceneObject* field = Make(view, "Field", kFieldCenter);
    field->localScale = {kFieldScale, kFieldScale, 1};
    MakeSprite(field, "Frame", {0, 0}, SpriteNames::PanelFrame, kFieldSize + 50, kFieldSize + 50, kFrame,
               Depth::kBoard);
    MakeSprite(field, "Soil", {0, 0}, SpriteNames::Panel, kFieldSize + 8, kFieldSize + 8, kSoil, Depth::kBoard + 1);

    // The holder sits at the field's origin, so a cell's local position is also its field position
    // and can be compared directly with the bulldozer's.
    SceneObject* cells = Make(field, "NumberObjSet");
    for (int index = 0; index < Table::CELL_COUNT; ++index) buildCell(table, cells, index);

    // Empty marker objects, one per row on the right and one per column below. Their holders also
    // sit at the field's origin, so a marker's local position can serve as a rocket's tween start
    // without conversion.
    SceneObject* rowStarts = Make(field, "HRocketPos");
    SceneObject* colStarts = Make(field, "VRocketPos");
    for (int i = 0; i < Table::ROWS; ++i)
        table->HRocketPos[size_t(i)] = Make(rowStarts, std::to_string(i), {kHRocketStartX, cellPosition(i, 0).y});
    for (int i = 0; i < Table::COLS; ++i)
        table->VRocketPos[size_t(i)] = Make(colStarts, std::to_string(i), {cellPosition(0, i).x, kVRocketStartY});

    // Faces left (the blade) at rotation 0; the table turns it.
    SceneObject* dozer = Make(field, "Buldozel", cellPosition(0, Table::COLS - 1));
    AddSprite(dozer, SpriteNames::Bulldozer, 150, 100, Color::White(), Depth::kBoard + 7);
    // Both ends are the starting cell, the top right one, so playing the tween before a hop is set
    // would not move the bulldozer.
    AddPositionTween(dozer, dozer->localPosition, dozer->localPosition, Table::HOP_SECONDS);
    table->Buldozel = dozer;

    // The row rocket points left, the column rocket up: the ways they fly.
    table->HRocket = buildFlyingRocket(field, "HRocket", 90, Color::Rgba8(255, 170, 60));
    table->VRocket = buildFlyingRocket(field, "VRocket", 0, Color::Rgba8(255, 170, 60));
}

void buildLegendRow(SceneObject* panel, int i, std::string_view sprite, std::string_view text) {
    // High enough that the two lines below the last keep clear of it.
    SceneObject* row = Make(panel, "Legend" + std::to_string(i), {0, 36.0f - 32.0f * static_cast<float>(i)});
    // Icon and words a little left of the middle: the longest words keep clear of the panel's right rim.
    MakeSprite(row, "Icon", {-76, 0}, sprite, 30, 30, Color::White(), Depth::kBoard + 2);
    Label* caption = MakeLabel(row, "Text", {19, 0}, text, 18, Color::Rgba8(236, 224, 206), Depth::kBoard + 2, 150, 28);
    caption->align = TextAlign::Left;
}

void buildInfoPanel(Table* table, SceneObject* view) {
    // Kept below the neighbours' winnings in the item's top corners.
    SceneObject* panel = Make(view, "Info", {kInfoX, -12});
    AddSprite(panel, SpriteNames::PanelFrame, kInfoW, 396, kPanelDark, Depth::kBoard);
    Label* title = MakeLabel(panel, "Title", {0, 168}, "ROCK CRUSH", 28, kGold, Depth::kBoard + 2, kInfoW - 6, 36);
    title->bold = true;

    SceneObject* bonus = Make(panel, "AllItems", {0, 104});
    AddSprite(bonus, SpriteNames::Panel, kInfoW - 24, 96, Color::Rgba8(92, 60, 30), Depth::kBoard + 1);
    MakeLabel(bonus, "Caption", {0, 26}, "ALL 10 ITEMS", 20, Color::Rgba8(255, 236, 200), Depth::kBoard + 2,
              kInfoW - 24, 28);
    MakeSprite(bonus, "Coin", {-58, -14}, SpriteNames::Coin, 32, 32, Color::White(), Depth::kBoard + 2);
    Label* value = MakeLabel(bonus, "BetBonusLb", {16, -14}, "0", 34, kGold, Depth::kBoard + 2, 130, 40);
    value->bold = true;
    table->BetBonusLb = value;

    buildLegendRow(panel, 0, SpriteNames::RcCoin, "coins");
    buildLegendRow(panel, 1, SpriteNames::RcBomb, "blasts 4 sides");
    buildLegendRow(panel, 2, SpriteNames::RcRocket, "clears a line");
    buildLegendRow(panel, 3, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], "wins the egg");
    buildLegendRow(panel, 4, SpriteNames::RcPresent, "a present");
    MakeLabel(panel, "ClearAll", {0, -141}, "Empty field\nat the end:", 17, Color::Rgba8(236, 224, 206),
              Depth::kBoard + 2, kInfoW - 12, 46);
    MakeLabel(panel, "ClearAllPrize", {0, -181}, "5 x stake", 22, kGold, Depth::kBoard + 2, kInfoW - 6, 30)->bold =
        true;
}

void buildNotices(Table* table, SceneObject* view) {
    SceneObject* crush = Make(view, "BingoObj", {0, 20});
    AddSprite(crush, SpriteNames::Star, 300, 300, kGold, Depth::kBoardTop + 2);
    MakeOutlinedLabel(crush, "Text", {0, -6}, "CRUSH!", 72, Color::White(), Depth::kBoardTop + 3, 360, 100,
                      kNumberOutline);
    AddScaleTween(crush, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    crush->SetActive(false);
    table->BingoObj = crush;

    const WinNotice win = BuildWinNotice(view, {0, 0},
                                         {.plate = {360, 150},
                                          .plateColor = kPanelDark,
                                          .title = "COINS DUG UP",
                                          .titleY = 40,
                                          .titleSize = 32,
                                          .titleBox = {340, 42},
                                          .coinsY = -22,
                                          .coinX = -100,
                                          .coinSize = 50,
                                          .amountSize = 58,
                                          .amountBox = {220, 66},
                                          .amountOutline = kNumberOutline});
    table->BingoWinNotice = win.notice;
    table->BingoWinCoins = win.amount;
}

}  // namespace

RockCrushUIManager* BuildRockCrushTable(SceneObject* parent, SideGameHost& host) {
    auto* table = parent->AddComponent<RockCrushUIManager>();
    table->host = &host;

    SceneObject* view = Make(parent, "MainView");
    AddSprite(view, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, Color::Rgba8(34, 24, 18, 210),
              Depth::kBoard - 1);
    AddAlphaTween(view, 0, 1, 0.5f);
    table->MainView = view;

    buildField(table, view);
    buildInfoPanel(table, view);
    buildNotices(table, view);
    return table;
}

}  // namespace eggspin::scene
