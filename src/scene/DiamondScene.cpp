/*
 * Lays out the table of the bubble-picking diamond game and connects it to its
 * DiamonGameUIManager. BuildDiamondTable creates the root and the component first, then passes the
 * same component to the helpers, which write the objects they build straight into its fields, so
 * the component has to exist before they run. Input goes the other way: the button callbacks
 * capture the manager and call its methods. No game rule is decided here, only positions, depths,
 * starting texts and which parts start hidden.
 */
#include "scene/DiamondScene.h"

#include <string>
#include <string_view>

#include "chance/diamond/DiamonGameUIManager.h"
#include "core/Global.h"
#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"

namespace eggspin::scene {
namespace {

constexpr Color kGold = Palette::kGold;
constexpr Color kIce = Color::Rgba8(150, 230, 255);
constexpr Color kBack = Color::Rgba8(14, 40, 78, 235);
constexpr Color kPanelDark = Color::Rgba8(10, 20, 48, 235);
constexpr Color kGreen = Palette::kGo;
constexpr Color kRed = Palette::kStop;
constexpr Color kBlue = Palette::kPrimary;
constexpr Color kOutline = Color::Rgba8(10, 30, 70);

// The bet window is hidden in chance games, so the board reaches below the side-game area.
constexpr float kBoardCenterY = -45;
// Around kBoardCenterY this height makes the board span -325 to 235. The vertical positions below
// are measured from the root's origin, not from the board's centre.
constexpr float kBoardHeight = 560;
constexpr float kBubbleY = 40;
constexpr float kBubblePitch = 170;
constexpr float kBubbleSize = 150;
constexpr float kPotY = -140;
constexpr float kButtonsY = -270;

// Builds one bubble: a closed face and four possible results on the same spot, recorded under one
// index in both `bubbles` and `BubbleSet`. The 1.5 is the middle of indexes 0 to 3, so the row is
// centred for four bubbles: index 0 lands at -1.5 * 170 = -255, index 3 at 255. Object names count
// from 1 and the arrays from 0, so bubble "1" is entry 0.
void buildBubble(DiamonGameUIManager* game, SceneObject* set, int index) {
    const float x = (static_cast<float>(index) - 1.5f) * kBubblePitch;
    SceneObject* bubble = Make(set, std::to_string(index + 1), {x, kBubbleY});
    const int d = Depth::kBoard + 1;
    DiamonGameUIManager::Bubble& parts = game->bubbles[size_t(index)];

    parts.selBG = &MakeSprite(bubble, "selBG", {0, 0}, SpriteNames::Glow, kBubbleSize + 20, kBubbleSize + 20,
                              Color::Rgba8(255, 236, 150, 170), d)
                       ->gameObject();

    SceneObject* closed = Make(bubble, "initBG");
    parts.initBG = closed;
    AddSprite(closed, SpriteNames::Bubble, kBubbleSize, kBubbleSize, Color::White(), d + 1);
    MakeLabel(closed, "Mark", {0, 0}, "?", 60, Color::Rgba8(255, 255, 255, 210), d + 2, 80, 80)->bold = true;
    // The button sits on the closed face, not on the bubble, so the results carry no button of
    // their own. The handler passes the bubble object rather than its index.
    AddButton(closed, [game, bubble] { game->onBubbleClick(bubble); }, {kBubbleSize, kBubbleSize});
    // The shimmer of the picked bubble, then the fade-in of a fresh one after the reset.
    Tween* shimmer = AddAlphaTween(closed, 1.0f, 0.45f, 0.18f);
    // Only the shimmer swings back and forth, between alpha 1 and 0.45; the second tween keeps its
    // default style. Both drive the alpha of the same object, so they must not run at the same
    // time.
    shimmer->style = TweenStyle::PingPong;
    AddAlphaTween(closed, 0.0f, 1.0f, 0.3f);

    // The results use depths d + 1 and d + 2, the same as the closed face, so a result has to
    // replace initBG rather than lie over it. Each is built complete and then hidden, with a scale
    // tween from 0.2 that overshoots to give it a pop.
    SceneObject* coins = Make(bubble, "CoinPart");
    MakeSprite(coins, "Icon", {0, 22}, SpriteNames::Coin, 76, 76, Color::White(), d + 1);
    parts.CoinPart = coins;
    parts.CoinValue = MakeOutlinedLabel(coins, "Value", {0, -42}, "0", 40, kGold, d + 2, 150, 48, kOutline);
    AddScaleTween(coins, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    coins->SetActive(false);

    SceneObject* diamonds = Make(bubble, "DiamondPart");
    MakeSprite(diamonds, "Icon", {0, 22}, SpriteNames::Diamond, 72, 72, Color::White(), d + 1);
    parts.DiamondPart = diamonds;
    parts.DiamondValue = MakeOutlinedLabel(diamonds, "Value", {0, -42}, "0", 40, kIce, d + 2, 150, 48, kOutline);
    AddScaleTween(diamonds, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    diamonds->SetActive(false);

    SceneObject* egg = Make(bubble, "Egg");
    parts.Egg = egg;
    parts.EggSprite = AddSprite(egg, Global::EGG_SPRITE_NAME[Global::EGG_WHITE], 84, 104, Color::White(), d + 1);
    AddScaleTween(egg, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    egg->SetActive(false);

    SceneObject* failed = Make(bubble, "Failed");
    AddSprite(failed, SpriteNames::Close, 90, 90, kRed, d + 1);
    MakeOutlinedLabel(failed, "Text", {0, -58}, "EMPTY", 30, Color::White(), d + 2, 150, 36, kOutline);
    AddScaleTween(failed, 0.2f, 1.0f, 0.35f, TweenCurve::Overshoot);
    failed->SetActive(false);
    parts.Failed = failed;

    game->BubbleSet[size_t(index)] = bubble;
}

// Adds an icon with its count below and returns the count's label, which the caller must store
// because it is not recorded here. The value is centred at -10 - 30 = -40 in the pot, so its
// 30-high box ends at -55, inside the panel's edge at -60.
Label* potCount(SceneObject* pot, std::string name, float x, std::string_view sprite, Vec2 iconSize, Color color) {
    SceneObject* item = Make(pot, std::move(name), {x, -10});
    MakeSprite(item, "Icon", {0, 14}, sprite, iconSize.x, iconSize.y, Color::White(), Depth::kBoard + 2);
    return MakeOutlinedLabel(item, "Value", {0, -30}, "0", 26, color, Depth::kBoard + 3, 90, 30, kOutline);
}

// Builds the pot panel and, with the same place, size and depth, the first notice. The pot starts
// hidden and the notice active, so one has to be switched off when the other comes on.
void buildPot(DiamonGameUIManager* game, SceneObject* root) {
    SceneObject* pot = Make(root, "GetPart", {0, kPotY});
    AddSprite(pot, SpriteNames::PanelFrame, 660, 120, kPanelDark, Depth::kBoard + 1);
    MakeLabel(pot, "Caption", {0, 44}, "YOUR POT", Type::kCaption, Color::Rgba8(190, 210, 255), Depth::kBoard + 2, 200,
              24);
    game->GetCoinLB = potCount(pot, "Coins", -265, SpriteNames::Coin, {40, 40}, kGold);
    game->GetDiamondLB = potCount(pot, "Diamonds", -170, SpriteNames::Diamond, {38, 38}, kIce);
    // The order ties labels to pictures: entry `kind` receives the label whose icon is
    // EGG_SPRITE_NAME[kind], so this list must follow the order of that table. If POT_EGG_KINDS
    // grew without a new entry here, the loop would write through a null pointer.
    Label** eggs[DiamonGameUIManager::POT_EGG_KINDS] = {&game->GetWhiteEggLB, &game->GetBrownEggLB,
                                                        &game->GetSilverEggLB, &game->GetGoldenEggLB,
                                                        &game->GetRainbowEggLB};
    for (int kind = 0; kind < DiamonGameUIManager::POT_EGG_KINDS; ++kind)
        *eggs[kind] = potCount(pot, "Egg" + std::to_string(kind), -50 + 80.0f * static_cast<float>(kind),
                               Global::EGG_SPRITE_NAME[size_t(kind)], {32, 40}, Color::White());
    AddAlphaTween(pot, 0, 1, 0.4f);
    pot->SetActive(false);
    game->GetPart = pot;

    // Until the first tap the pot's place explains the game.
    SceneObject* first = Make(root, "FirstNotice", {0, kPotY});
    AddSprite(first, SpriteNames::PanelFrame, 660, 120, kPanelDark, Depth::kBoard + 1);
    MakeLabel(first, "Line0", {0, 22}, "Each bubble hides coins, diamonds or an egg.", Type::kBody, Color::White(),
              Depth::kBoard + 2, 640, 32);
    MakeLabel(first, "Line1", {0, -20}, "From the second pick on, a bubble can be empty!", Type::kBody, kGold,
              Depth::kBoard + 2, 640, 32);
    game->FirstNotice = first;
}

// Builds the three main buttons, hidden, in one row. CONTINUE spans x from -280 to -20 and GIVE UP
// from 40 to 260, so they fit side by side; TAKE THE POT spans -150 to 150 and overlaps both, so
// it has to be shown without them.
void buildButtons(DiamonGameUIManager* game, SceneObject* root) {
    const int d = Depth::kBoardTop;
    Button* next = MakeButton(
        root, "ContinueBtn", {-150, kButtonsY}, {260, ButtonStyle::kPrimaryHeight}, "", [game] { game->onContinue(); },
        kGreen, d);
    SceneObject* nextObj = &next->gameObject();
    MakeOutlinedLabel(nextObj, "Label", {-40, 0}, "CONTINUE", ButtonStyle::kPrimaryFont, Palette::kText, d + 1, 170, 40,
                      kOutline);
    SceneObject* price = Make(nextObj, "Circle", {82, 0});
    AddSprite(price, SpriteNames::Circle, 72, 60, Color::Rgba8(12, 40, 80), d + 1);
    MakeSprite(price, "Icon", {-16, 0}, SpriteNames::Diamond, 26, 26, Color::White(), d + 2);
    game->ContinuePrice = MakeOutlinedLabel(price, "Value", {12, 0}, "20", 24, kIce, d + 2, 44, 30, kOutline);
    nextObj->SetActive(false);
    game->ContinueBtn = nextObj;

    Button* giveUp = MakeButton(
        root, "GiveUpBtn", {150, kButtonsY}, {220, ButtonStyle::kPrimaryHeight}, "GIVE UP",
        [game] { game->onClickMainGiveup(); }, kRed, d);
    giveUp->gameObject().SetActive(false);
    game->GiveUpBtn = &giveUp->gameObject();

    // Taking the pot calls OnGiveUp at once, while GIVE UP goes through onClickMainGiveup. The
    // confirmation window's button calls the same OnGiveUp, also without an argument, so the
    // manager can tell the two cases apart only by its own state.
    Button* take = MakeButton(
        root, "GiveUpBtn1", {0, kButtonsY}, {300, ButtonStyle::kPrimaryHeight}, "TAKE THE POT",
        [game] { game->OnGiveUp(); }, Palette::kTake, d);
    take->gameObject().SetActive(false);
    game->GiveUpBtn1 = &take->gameObject();
}

// Builds the notices and windows that lie over the board. ruleWindow is left active, so it appears
// together with the root unless the manager switches it off; the other three start hidden. The
// alert starts at wd + 5 because the rules window's own labels reach wd + 3.
void buildWindows(DiamonGameUIManager* game, SceneObject* root) {
    SceneObject* taken = Make(root, "GetNotic", {0, kBubbleY});
    AddSprite(taken, SpriteNames::PanelFrame, 460, 170, Color::Rgba8(20, 30, 70), Depth::kBoardTop + 4);
    MakeOutlinedLabel(taken, "Title", {0, 26}, "POT TAKEN!", Type::kTitle, kGold, Depth::kBoardTop + 5, 440, 70,
                      kOutline);
    MakeLabel(taken, "Text", {0, -40}, "Everything in it is yours", Type::kNote, Color::White(), Depth::kBoardTop + 5,
              440, 34);
    AddScaleTween(taken, 0.2f, 1.0f, 0.3f, TweenCurve::Overshoot);
    taken->SetActive(false);
    game->GetNotic = taken;

    // The confirmation and the rules are windows: they hold the whole table, dimmed, until closed.
    const int wd = Depth::kWindow;
    SceneObject* confirm = Make(root, "GiveUpNotice", {0, kBoardCenterY});
    // The close action is the one BACK uses, so both ways out of the window are the same path, and
    // only its GIVE UP button calls OnGiveUp.
    MakeModal(
        confirm, wd + 1, [game] { game->onClickCloseBtn(); }, kCloseKeys);
    AddSprite(Make(confirm, "Frame"), SpriteNames::PanelFrame, 500, 280, Palette::kWindow, wd + 1);
    MakeOutlinedLabel(confirm, "Title", {0, 90}, "GIVE UP?", Type::kTitle, kGold, wd + 2, 480, 60, kOutline);
    MakeLabel(confirm, "Text", {0, 30}, "Your pot will be lost.", Type::kNote, Color::White(), wd + 2, 480, 36);
    MakeButton(
        confirm, "GiveUpBtn", {-110, -70}, {190, ButtonStyle::kPrimaryHeight}, "GIVE UP", [game] { game->OnGiveUp(); },
        kRed, wd + 2);
    MakeButton(
        confirm, "CloseBtn", {110, -70}, {190, ButtonStyle::kPrimaryHeight}, "BACK",
        [game] { game->onClickCloseBtn(); }, kBlue, wd + 2);
    confirm->SetActive(false);
    game->GiveUpNotice = confirm;

    // High and wide enough to cover the board's own title: one title at a time.
    SceneObject* rules = Make(root, "ruleWindow", {0, kBoardCenterY + 14});
    MakeModal(
        rules, wd + 1, [game] { game->initClose(); }, kCloseKeys);
    AddSprite(Make(rules, "Frame"), SpriteNames::PanelFrame, 680, 540, Palette::kWindow, wd + 1);
    MakeOutlinedLabel(rules, "Title", {0, 200}, "DIAMOND BUBBLES", Type::kTitle, kIce, wd + 2, 600, 56, kOutline);
    // The amounts in these lines, on the play button and in the alert are fixed text, not read
    // from the manager. If the game's prices change, they have to be changed here as well.
    const std::string_view lines[] = {
        "Tap a bubble: it bursts and its prize",           "goes into your pot. Tap again, or take the pot.",
        "From the second tap on, a bubble may be empty:",  "pay diamonds to go on, or give up and lose the pot.",
        "Going on costs 20, then 35, then 50 diamonds...",
    };
    int n = 0;
    for (std::string_view line : lines) {
        MakeLabel(rules, "Line" + std::to_string(n), {0, 135 - 42.0f * static_cast<float>(n)}, line, Type::kBody,
                  Palette::kText, wd + 2, 660, 34);
        ++n;
    }
    Button* play = MakeButton(
        rules, "PlayBtn", {0, -180}, {300, ButtonStyle::kPrimaryHeight}, "", [game] { game->initPlay(); }, kGreen,
        wd + 2);
    SceneObject* playObj = &play->gameObject();
    MakeOutlinedLabel(playObj, "Label", {-34, 0}, "PLAY", ButtonStyle::kPrimaryFont, Palette::kText, wd + 3, 140, 44,
                      kOutline);
    MakeSprite(playObj, "Icon", {52, 0}, SpriteNames::Diamond, 34, 34, Color::White(), wd + 3);
    MakeOutlinedLabel(playObj, "Price", {92, 0}, "20", 30, kIce, wd + 3, 60, 40, kOutline);
    // A way back for a player who opened the game by mistake: it leaves without charging.
    MakeCloseButton(rules, "CloseBtn", {276, 206}, ButtonStyle::kSecondaryHeight, [game] { game->initClose(); }, kRed,
                    wd + 2);
    game->ruleWindow = rules;

    // Over the whole of the rules text, between the title and the play button: no line shows round it.
    SceneObject* alert = Make(root, "alertObj", {0, kBoardCenterY + 65});
    AddSprite(alert, SpriteNames::PanelFrame, 640, 250, Color::Rgba8(90, 20, 30), wd + 5);
    MakeOutlinedLabel(alert, "Title", {0, 40}, "NOT ENOUGH DIAMONDS", 36, kGold, wd + 6, 500, 46, kOutline);
    MakeLabel(alert, "Text", {0, -30}, "You need 20 diamonds to play.", 28, Color::White(), wd + 6, 500, 36);
    alert->SetActive(false);
    game->alertObj = alert;
}

}  // namespace

// The root is hidden last, so the caller has to activate it to open the game. Only the address of
// `host` is kept: the host must outlive the table.
DiamonGameUIManager* BuildDiamondTable(SceneObject* parent, ChanceHost& host) {
    SceneObject* root = Make(parent, "DiamondGame");
    auto* game = root->AddComponent<DiamonGameUIManager>();
    game->host = &host;

    SceneObject* bg = Make(root, "BG", {0, kBoardCenterY});
    AddSprite(bg, SpriteNames::Panel, Layout::kSideGameWidth, kBoardHeight, kBack, Depth::kBoard - 1);
    MakeOutlinedLabel(root, "Title", {0, 205}, "DIAMOND BUBBLES", Type::kHeading, kIce, Depth::kBoard, 600, 44,
                      kOutline);

    SceneObject* set = Make(root, "BubbleSet");
    for (int i = 0; i < DiamonGameUIManager::BUBBLE_COUNT; ++i) buildBubble(game, set, i);

    SceneObject* required = Make(root, "RequiredNotice", {0, kBubbleY + 118});
    MakeSprite(required, "Hand", {-150, 0}, SpriteNames::Hand, 44, 44, Color::White(), Depth::kBoard + 2);
    MakeOutlinedLabel(required, "Text", {20, 0}, "Pick a bubble!", Type::kHeading, kGold, Depth::kBoard + 2, 300, 40,
                      kOutline);
    game->RequiredNotice = required;

    buildPot(game, root);
    buildButtons(game, root);
    buildWindows(game, root);

    root->SetActive(false);
    return game;
}

}  // namespace eggspin::scene
