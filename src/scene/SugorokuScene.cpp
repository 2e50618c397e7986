#include "scene/SugorokuScene.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/BoardParts.h"
#include "scene/SceneBuilder.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"

namespace eggspin::scene {
namespace {

using Square = SugorokuUIManager::Square;

// The track fills a 6 x 5 grid: Line1 runs round its rim, Line2 round the ring
// inside, Line3 is the pair of squares in the middle. Cells are (column, row),
// row 0 at the top, each line in walking order (clockwise).
struct Cell {
    int col, row;
};
// The position in this list is the square's index on the line, so reordering entries changes the
// route. The walk starts halfway down the left edge, goes up and then round the rim. With 18 cells
// here, 10 on Line2 and 2 on Line3, the 6 x 5 grid is covered exactly once.
constexpr std::array<Cell, 18> kLine1Cells = {{{0, 2},
                                               {0, 1},
                                               {0, 0},
                                               {1, 0},
                                               {2, 0},
                                               {3, 0},
                                               {4, 0},
                                               {5, 0},
                                               {5, 1},
                                               {5, 2},
                                               {5, 3},
                                               {5, 4},
                                               {4, 4},
                                               {3, 4},
                                               {2, 4},
                                               {1, 4},
                                               {0, 4},
                                               {0, 3}}};
constexpr std::array<Cell, 10> kLine2Cells = {
    {{2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}}};
constexpr std::array<Cell, 2> kLine3Cells = {{{2, 2}, {3, 2}}};

// The board sits below the logo and the neighbours' winnings at the top edge.
constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr float kPitch = 84;
constexpr float kSquareSize = 76;
constexpr Vec2 kBoardCenter{0, -15};

// Lowest alpha of the blink and also the alpha the fade back starts from; the two must match or
// the square would jump in brightness.
constexpr float kBlinkLow = 0.35f;
// Five half-cycles in the highlight's 0.8 s leave the blink at its low end, where the fade back starts.
constexpr float kBlinkHalfCycle = SugorokuUIManager::HIGHLIGHT_SECONDS / 5;
constexpr float kFadeBackSeconds = 0.2f;

constexpr Color kLineColors[3] = {Color::Rgba8(250, 240, 212), Color::Rgba8(196, 222, 252),
                                  Color::Rgba8(255, 222, 130)};
constexpr Color kPrizeText = Color::Rgba8(20, 120, 40);
constexpr Color kInColor = Color::Rgba8(70, 130, 236);
constexpr Color kOutColor = Color::Rgba8(242, 132, 60);
constexpr Color kSquareText = Color::Rgba8(40, 46, 80);
constexpr Color kFrameColor = Color::Rgba8(26, 60, 40);
constexpr Color kGold = Palette::kGold;
constexpr Color kPanelDark = Palette::kPanel;

// Centre of a cell, counted from the middle of the grid: half of (count - 1) is subtracted so that
// the board stays centred on kBoardCenter. The row is subtracted because y grows upwards while
// rows count down. Cell (0, 2) gives x = (0 - 2.5) * 84 = -210 and y = -13 + (2 - 2) * 84 = -13;
// cell (0, 0) gives y = -13 + 2 * 84 = 155.
Vec2 cellPosition(Cell c) {
    return {kBoardCenter.x + (static_cast<float>(c.col) - (kColumns - 1) / 2.0f) * kPitch,
            kBoardCenter.y + (static_cast<float>(kRows - 1) / 2.0f - static_cast<float>(c.row)) * kPitch};
}

// The index is not checked here, so it must lie inside the list of its line. A line other than
// LINE2 and LINE3 is looked up as Line1.
Cell cellOf(Square s) {
    switch (s.line) {
        case SugorokuUIManager::LINE2:
            return kLine2Cells[size_t(s.index)];
        case SugorokuUIManager::LINE3:
            return kLine3Cells[size_t(s.index)];
        default:
            return kLine1Cells[size_t(s.index)];
    }
}

// The arrow on a junction square points at the square the bus will go to, in degrees from straight up.
float arrowAngleTowards(Square from, Square to) {
    const Vec2 a = cellPosition(cellOf(from));
    const Vec2 b = cellPosition(cellOf(to));
    constexpr float kDegrees = 180.0f / 3.14159265f;
    // atan2 counts counter-clockwise from the right, while the arrow sprite points up at 0, hence
    // the 90 degrees taken off. A target straight above gives 90 - 90 = 0, one to the right 0 - 90
    // = -90, one to the left 180 - 90 = 90.
    return std::atan2(b.y - a.y, b.x - a.x) * kDegrees - 90.0f;
}

// Rounds to the nearest whole percent instead of cutting off the fraction, with halves going up:
// 0.125 becomes "13%".
std::string percentText(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

void buildPrizeFace(SceneObject* square, float share) {
    MakeLabel(square, "Share", {0, 20}, percentText(share), 18, kSquareText, Depth::kBoard + 2, kSquareSize, 24);
    MakeSprite(square, "Coin", {-22, -12}, SpriteNames::Coin, 20, 20, Color::White(), Depth::kBoard + 2);
    Label* prize = MakeLabel(square, "Prize", {8, -12}, "0", 24, kPrizeText, Depth::kBoard + 2, 52, 30);
    prize->bold = true;
}

void buildJunctionFace(SceneObject* square, Square from, Square to, std::string_view name) {
    // The arrow gets an object of its own so that the rotation turns only the arrow and the
    // caption beside it stays upright.
    SceneObject* arrow = Make(square, "Arrow", {0, 16});
    AddSprite(arrow, SpriteNames::ArrowUp, 28, 28, Color::White(), Depth::kBoard + 2);
    arrow->localEulerAngles = {0, 0, arrowAngleTowards(from, to)};
    // Any junction name other than "In" is captioned OUT, the same test that picks the face colour
    // in buildSquare.
    MakeOutlinedLabel(square, "Caption", {0, -14}, name == "In" ? "IN" : "OUT", 24, Color::White(), Depth::kBoard + 2,
                      kSquareSize, 30, Color::Rgba8(20, 30, 60));
}

SceneObject* buildSquare(SceneObject* line, Square at, Cell cell) {
    const std::string_view junction = SugorokuUIManager::junctionName(at);
    const std::optional<float> share = SugorokuUIManager::prizeShareOf(at);
    const std::optional<Square> to = SugorokuUIManager::junctionOf(at);
    std::string name = junction.empty() ? std::to_string(at.index) : std::string(junction);
    SceneObject* square = Make(line, std::move(name), cellPosition(cell));

    // Each line keeps its colour, so the loops read apart; junctions stand out in their own.
    Color face = kLineColors[at.line];
    if (to) face = junction == "In" ? kInColor : kOutColor;
    AddSprite(square, SpriteNames::Square, kSquareSize, kSquareSize, face, Depth::kBoard + 1);
    if (share) buildPrizeFace(square, *share);
    if (to) buildJunctionFace(square, at, *to, junction);

    // First the blink of the highlight, then the fade back to full.
    Tween* blink = AddAlphaTween(square, 1, kBlinkLow, kBlinkHalfCycle);
    blink->style = TweenStyle::PingPong;
    AddAlphaTween(square, kBlinkLow, 1, kFadeBackSeconds);
    return square;
}

// N comes from the cell list, so the loop cannot run past it. Squares are appended in list order,
// which keeps squares[i] the object of Square {line, i}.
template <size_t N>
std::vector<SceneObject*> buildLine(SceneObject* track, std::string name, int32_t line,
                                    const std::array<Cell, N>& cells) {
    SceneObject* parent = Make(track, std::move(name));
    std::vector<SceneObject*> squares;
    squares.reserve(N);
    for (size_t i = 0; i < N; ++i) squares.push_back(buildSquare(parent, {line, static_cast<int32_t>(i)}, cells[i]));
    return squares;
}

void buildTrack(SugorokuUIManager* table, SceneObject* view) {
    SceneObject* track = Make(view, "Track");
    // A slim rim: the frame's top keeps below the logo and the winnings in the corners.
    MakeSprite(track, "Frame", kBoardCenter, SpriteNames::PanelFrame, kColumns * kPitch + 8, kRows * kPitch + 8,
               kFrameColor, Depth::kBoard);
    table->Line1 = buildLine(track, "Line1", SugorokuUIManager::LINE1, kLine1Cells);
    table->Line2 = buildLine(track, "Line2", SugorokuUIManager::LINE2, kLine2Cells);
    table->Line3 = buildLine(track, "Line3", SugorokuUIManager::LINE3, kLine3Cells);

    // The egg stands on the top corner of its square, its foot beside the share, so the share
    // keeps the middle of the square as on every other one, clear of the square's rim.
    const Vec2 eggSquare = cellPosition(kLine3Cells[SugorokuUIManager::EGG_SQUARE]);
    const Vec3 eggHome{eggSquare.x + 31, eggSquare.y + 37, 0};
    SceneObject* egg = Make(track, "EggsSet", {eggHome.x, eggHome.y});
    AddSprite(egg, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], 30, 37, Color::White(), Depth::kBoard + 3);
    AddPositionTween(egg, eggHome + Vec3{0, 40, 0}, eggHome, 0.3f);
    GetTween(*egg, TweenKind::Position)->curve = TweenCurve::EaseOut;
    AddAlphaTween(egg, 0, 1, 0.3f);
    egg->SetActive(false);
    table->EggsSet = egg;

    const Vec2 start = cellPosition(kLine1Cells[0]);
    SceneObject* bus = Make(track, "BusItem", start);
    // Drawn over the top of its square, so the square's prize stays in view under it.
    MakeSprite(bus, "Picture", {0, 16}, SpriteNames::Bus, 60, 36, Color::White(), Depth::kBoard + 4);
    // Each hop sets from, to and duration itself.
    AddPositionTween(bus, {start.x, start.y, 0}, {start.x, start.y, 0}, SugorokuUIManager::HOP_SECONDS);
    table->BusItem = bus;
}

void buildNotices(SugorokuUIManager* table, SceneObject* view) {
    SceneObject* bingo = Make(view, "BingoObj", {0, 20});
    AddSprite(bingo, SpriteNames::Star, 280, 280, kGold, Depth::kBoardTop + 2);
    MakeOutlinedLabel(bingo, "Text", {0, -6}, "GOAL!", 70, Color::White(), Depth::kBoardTop + 3, 340, 90,
                      Color::Black());
    AddScaleTween(bingo, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    bingo->SetActive(false);
    table->BingoObj = bingo;

    const WinNotice win = BuildWinNotice(view, {0, 0},
                                         {.plate = {360, 150},
                                          .plateColor = kPanelDark,
                                          .title = "BUS STOP PRIZE",
                                          .titleY = 38,
                                          .titleSize = 30,
                                          .titleBox = {340, 40},
                                          .coinsY = -24,
                                          .coinX = -100,
                                          .coinSize = 50,
                                          .amountSize = 58,
                                          .amountBox = {220, 66},
                                          .amountOutline = Color::Rgba8(120, 60, 0)});
    table->BingoWinNotice = win.notice;
    table->BingoWinCoins = win.amount;
}

}  // namespace

SugorokuUIManager* BuildSugorokuTable(SceneObject* parent, SideGameHost& host) {
    auto* table = parent->AddComponent<SugorokuUIManager>();
    table->host = &host;

    SceneObject* view = Make(parent, "MainView");
    AddSprite(view, SpriteNames::Panel, Layout::kSideGameWidth, Layout::kSideGameHeight, Color::Rgba8(12, 36, 24, 200),
              Depth::kBoard - 1);
    AddAlphaTween(view, 0, 1, 0.5f);
    table->MainView = view;

    buildTrack(table, view);
    buildNotices(table, view);
    return table;
}

}  // namespace eggspin::scene
