#include "scene/SelectorScene.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScrollList.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"
#include "table/NormalGameManager.h"
#include "table/UIScaleOnCenter.h"

namespace eggspin::scene {
namespace {

using GoFn = void (NormalGameManager::*)();

// The name is a key as well as a label for objects: it names the list item, selects the selector's
// pointer, and prefixes the logo, arrow set and rule window. The title is what the player reads.
// Each entry of rules becomes one line of text, so long sentences are split by hand.
struct SideGameLook {
    std::string_view name;
    std::string_view title;
    Color color;
    GoFn go;
    std::vector<std::string_view> rules;
};

// The list order, which the next-game hints walk round as a ring.
const std::array<SideGameLook, 4>& SideGames() {
    // Built once on the first call and kept for the rest of the program, so references into it,
    // such as the neighbours held while making arrows, stay valid. A fifth game needs a larger
    // array size here and its own pointer assignment in BuildItems.
    static const std::array<SideGameLook, 4> games = {{
        {"BingoLand",
         "BingoLand",
         Color::Rgba8(240, 150, 40),
         &NormalGameManager::goBingoLand,
         {
             "A 5 x 5 card holds the numbers 1 to 25.",
             "Every landed number is marked on the card.",
             "A line of 3, 4 or 5 marked numbers through",
             "a landed number pays coins.",
             "Tap a corner block to turn it. After the",
             "third ball you have 15 seconds to turn blocks.",
             "Eggs wait at the ends of the rows.",
         }},
        {"Sugoroku",
         "Sugoroku",
         Color::Rgba8(80, 190, 90),
         &NormalGameManager::goSugoroku,
         {
             "A bus drives along three lines of squares.",
             "Each landed number moves it 1 to 5 squares.",
             "Some squares pay a share of your stake",
             "when the bus stops on them.",
             "In and Out squares take the bus one line",
             "inwards or outwards. The egg waits inside.",
         }},
        {"ColorBlast",
         "ColorBlast",
         Color::Rgba8(170, 90, 220),
         &NormalGameManager::goColorBlast,
         {
             "Each landed number takes its piece off",
             "the 9 x 7 board. Bombs blast their neighbours.",
             "Pieces fall; touching pieces of a colour pop.",
             "An emptied column wins the coins on its label,",
             "a cleared board wins the big prize.",
             "The eggs above the outer columns go with them.",
         }},
        {"RockCrush",
         "RockCrush",
         Color::Rgba8(180, 120, 70),
         &NormalGameManager::goRockCrush,
         {
             "Each landed number sends the bulldozer to",
             "its rock; it digs out every cell on the way.",
             "Items give coins, rockets clear a row or a",
             "column, bombs clear their neighbours.",
             "All ten items pay 5 x the stake, and an empty",
             "field at the end pays 5 x again.",
             "Dig out the present for the present draw.",
         }},
    }};
    return games;
}

constexpr float kHalfWidth = Layout::kSideGameWidth / 2;
constexpr float kHalfHeight = Layout::kSideGameHeight / 2;
constexpr float kLogoX = -20;

// Items are placed side by side, kCellSize apart, beginning at x = 0. The same constant is given
// to the scroll list as its cell size, so the two must change together.
void BuildItems(SceneObject* grid, NormalGameManager* selector) {
    float x = 0;
    for (const SideGameLook& game : SideGames()) {
        SceneObject* item = Make(grid, std::string(game.name), {x, 0});
        // The item's own sprite is the one the centring effect raises.
        Color back = game.color;
        back.a = 0.25f;
        AddSprite(item, SpriteNames::PanelFrame, Layout::kSideGameWidth, Layout::kSideGameHeight, back,
                  Depth::kBackground);
        // Items start at the resting scale; the centring effect on the grid is given the gain to
        // add to it.
        item->localScale = {Selector::kItemRestScale, Selector::kItemRestScale, 1};
        x += Selector::kCellSize;
        // Matching is by exact name. A game whose name is missing from these tests still gets its
        // item, but the selector has no pointer to it.
        if (game.name == "BingoLand") selector->BingoLandObj = item;
        if (game.name == "Sugoroku") selector->SugorokuObj = item;
        if (game.name == "RockCrush") selector->RockCrushObj = item;
        if (game.name == "ColorBlast") selector->ColorBlastObj = item;
    }
}

void BuildLogos(SceneObject* logos) {
    for (const SideGameLook& game : SideGames()) {
        // Top centre, between the neighbours' winnings at the two top corners, a little to the left
        // so that the longest name (eight letters of Japanese) keeps clear of the rule button;
        // low enough that the outline's top stays on the board.
        Label* logo = MakeOutlinedLabel(logos, std::string(game.name) + "_Logo", {kLogoX, kHalfHeight - 17},
                                        game.title, 20, game.color, Depth::kBoardTop, 220, 24, Color::Black());
        if (game.name != "BingoLand") Hide(&logo->gameObject());
    }
}

// Arrows at the area's edges that centre the neighbours in the ring.
void BuildNextGameUIs(SceneObject* hints, NormalGameManager* selector) {
    const auto& games = SideGames();
    for (size_t k = 0; k < games.size(); ++k) {
        const SideGameLook& prev = games[(k + games.size() - 1) % games.size()];
        const SideGameLook& next = games[(k + 1) % games.size()];
        SceneObject* ui = Make(hints, std::string(games[k].name) + "_NextGameUI");
        struct Side {
            std::string_view name;
            const SideGameLook& to;
            float x;
            std::string_view arrow;
        };
        // In from the edge by half a thumb: the hit area stays on a 720-unit screen.
        for (const Side& side : {Side{"Prev", prev, -kHalfWidth + 15, SpriteNames::ArrowLeft},
                                 Side{"Next", next, kHalfWidth - 15, SpriteNames::ArrowRight}}) {
            // Slim and at the very edge: the boards keep clear of this strip.
            SceneObject* button = Make(ui, std::string(side.name), {side.x, 0});
            AddSprite(button, side.arrow, 26, 64, side.to.color, Depth::kBoardTop);
            const GoFn go = side.to.go;
            // The touch area is larger than the arrow: a finger needs about 60 units.
            AddButton(button, [selector, go] { (selector->*go)(); }, {60, 90})->hitShift = {side.x < 0 ? 28.0f : -28.0f, 0};
        }
        if (k != 0) Hide(ui);
    }
}

void BuildRuleWindows(SceneObject* windows, NormalGameManager* selector) {
    for (const SideGameLook& game : SideGames()) {
        SceneObject* window = Make(windows, std::string(game.name) + "_RuleWindow");
        window->AddComponent<WindowFeel>();
        // Like every window, it holds the whole table back until it is closed.
        MakeModal(
            window, Depth::kWindow, [selector] { selector->onCloseRuleWindow(); }, kCloseKeys);
        SceneObject* panel = Make(window, "Panel");
        AddSprite(panel, SpriteNames::PanelFrame, 680, 480, Palette::kWindow, Depth::kWindow);
        Label* title = MakeLabel(window, "Title", {0, 180}, std::string(game.title) + " rules", 34, game.color,
                                 Depth::kWindow + 1, 600, 46);
        title->bold = true;
        int n = 0;
        for (std::string_view line : game.rules) {
            MakeLabel(window, "Line" + std::to_string(n), {0, 130 - 38 * static_cast<float>(n)}, line, Type::kBody,
                      Color::White(), Depth::kWindow + 1, 640, 38);
            ++n;
        }
        MakeButton(
            window, "CloseBtn", {0, -190}, {180, ButtonStyle::kSecondaryHeight}, "Close",
            [selector] { selector->onCloseRuleWindow(); }, Palette::kPrimary, Depth::kWindow + 2,
            ButtonStyle::kSecondaryFont);
        Hide(window);
    }
}

}  // namespace

NormalGameManager* BuildSelector(SceneObject* parent) {
    SceneObject* root = Make(parent, "NormalGame");
    auto* selector = root->AddComponent<NormalGameManager>();

    SceneObject* view = Make(root, "ScrollView");
    auto* list = view->AddComponent<ScrollList>();
    list->horizontal = true;
    list->cellSize = Selector::kCellSize;
    list->area = {Layout::kSideGameWidth, Layout::kSideGameHeight};
    SceneObject* panel = Make(view, "Panel");
    SceneObject* grid = Make(panel, "Grid");
    list->panel = panel;
    list->grid = grid;
    auto* scaler = grid->AddComponent<UIScaleOnCenter>();
    scaler->scaleIncreaseBy = {Selector::kItemCentreGain, Selector::kItemCentreGain, 0};
    BuildItems(grid, selector);

    SceneObject* logos = Make(root, "Logos");
    BuildLogos(logos);
    SceneObject* hints = Make(root, "NextGameUIs");
    BuildNextGameUIs(hints, selector);
    // Just right of the game's name, clear of the neighbours' winnings in the corners.
    // A small mark, with a touch area the size of a finger around it.
    Button* rules = MakeButton(
        root, "RuleBtn", {112, kHalfHeight - 18}, {40, 40}, "?", [selector] { selector->onClickRuleWindow(); },
        Palette::kPrimary, Depth::kBoardTop, ButtonStyle::kSecondaryFont);
    rules->size = {60, 60};
    // Its touch area reaches up off the board rather than down over BingoLand's corner block,
    // so it takes taps while the corners do.
    rules->hitShift = {0, 20};
    SceneObject* windows = Make(root, "RuleWindows");
    BuildRuleWindows(windows, selector);

    selector->ScrollView = view;
    selector->Logos = logos;
    selector->NextGameUIs = hints;
    selector->RuleWindows = windows;
    return selector;
}

}  // namespace eggspin::scene
