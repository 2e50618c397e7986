#include "scene/ControlsScene.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/SpriteNames.h"
#include "scene/SceneBuilder.h"
#include "table/BettingError.h"
#include "table/FastButton.h"
#include "table/FirstRunGuide.h"
#include "table/Help.h"
#include "table/TimeOut.h"

namespace eggspin::scene {
namespace {

constexpr Color kNoticeText = Color::Rgba8(255, 226, 90);
constexpr Color kWindowBack = Palette::kWindow;
// The help window: one tall column, or two side by side on a landscape screen.
constexpr Vec2 kHelpTall{660, 1060}, kHelpWide{1260, 680};

// One label per line, top down from `top`.
float AddLines(SceneObject* parent, std::string_view prefix, float top, float lineHeight,
               std::initializer_list<std::string_view> lines, int fontSize, Color color, int depth, float width) {
    // Numbers the label names from 0 and sets each line one lineHeight lower. The result is the y
    // where the next line would go, so the caller can carry on below the text however many lines
    // it has; an empty list gives back `top`.
    int n = 0;
    for (std::string_view line : lines) {
        // The prefix is copied into a std::string because a string_view cannot be joined to one
        // with +.
        MakeLabel(parent, std::string(prefix) + std::to_string(n), {0, top - lineHeight * static_cast<float>(n)}, line,
                  fontSize, color, depth, width, lineHeight);
        ++n;
    }
    return top - lineHeight * static_cast<float>(n);
}

// The first round's four steps as small pictures, the same as the coach marks say them.
void AddHelpPictures(SceneObject* part, float y, int depth) {
    SceneObject* row = Make(part, "Pictures", {0, y});
    // A card holds its picture above and its caption, up to two lines, inside its foot.
    constexpr float kCard = 150, kCardHeight = 190, kGap = 8;
    const std::string_view captions[4] = {FirstRunGuide::kChooseGame, FirstRunGuide::kSetStake,
                                          FirstRunGuide::kPressStart, FirstRunGuide::kTurnCorner};
    for (int i = 0; i < 4; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * (kCard + kGap);
        SceneObject* card = Make(row, "Step" + std::to_string(i + 1), {x, 0});
        AddSprite(card, SpriteNames::Panel, kCard, kCardHeight, Color::Rgba8(18, 24, 48, 235), depth);
        SceneObject* badge = Make(card, "Number", {-kCard / 2 + 20, kCardHeight / 2 - 16});
        AddSprite(badge, SpriteNames::Circle, 32, 32, kNoticeText, depth + 2);
        MakeBoldLabel(badge, "Value", {0, 0}, std::to_string(i + 1), 22, Color::Rgba8(60, 30, 0), depth + 3, 30, 30);
        SceneObject* picture = Make(card, "Picture", {0, 25});
        switch (i) {
            case 0:
                MakeSprite(picture, "Board", {0, 0}, SpriteNames::PanelFrame, 64, 70, Color::Rgba8(70, 110, 200),
                           depth + 1);
                MakeSprite(picture, "Left", {-50, 0}, SpriteNames::ArrowLeft, 20, 44, Color::Rgba8(255, 150, 60),
                           depth + 1);
                MakeSprite(picture, "Right", {50, 0}, SpriteNames::ArrowRight, 20, 44, Color::Rgba8(90, 220, 120),
                           depth + 1);
                break;
            case 1:
                MakeSprite(picture, "Button", {0, 0}, SpriteNames::Button, 96, 56, Palette::kPrimary, depth + 1);
                MakeBoldLabel(picture, "Text", {0, 0}, "+10", 28, Color::White(), depth + 2, 90, 40);
                break;
            case 2:
                MakeSprite(picture, "Button", {0, 0}, SpriteNames::Button, 120, 60, Palette::kAccent, depth + 1);
                MakeBoldLabel(picture, "Text", {0, 0}, "START", 26, Color::White(), depth + 2, 110, 40);
                break;
            default:
                for (int cell = 0; cell < 4; ++cell) {
                    const Vec2 at{(cell % 2 ? 1.0f : -1.0f) * 19, (cell / 2 ? -1.0f : 1.0f) * 19};
                    MakeSprite(picture, "Cell" + std::to_string(cell), at, SpriteNames::Panel, 34, 34,
                               Color::Rgba8(245, 240, 225), depth + 1);
                }
                MakeSprite(picture, "Block", {0, 0}, SpriteNames::PanelFrame, 84, 84, Color::Rgba8(255, 214, 64, 200),
                           depth + 2);
                MakeSprite(picture, "Hand", {25, -27}, SpriteNames::Hand, 48, 48, Color::White(), depth + 3);
                break;
        }
        // A caption wider than its card goes on two lines, broken at the space nearest its middle.
        std::string caption(captions[i]);
        if (caption.size() > 12) {
            const size_t middle = caption.size() / 2;
            const size_t before = caption.rfind(' ', middle), after = caption.find(' ', middle);
            const size_t cut =
                after == std::string::npos || (before != std::string::npos && middle - before < after - middle) ? before
                                                                                                                : after;
            if (cut != std::string::npos) caption[cut] = '\n';
        }
        // Two lines keep a margin above the card's foot.
        MakeLabel(card, "Caption", {0, -kCardHeight / 2 + 35}, caption, 19, Color::White(), depth + 2, kCard + 30, 56);
    }
}

// From the left edge of the history's fourth slot to the row's right end.
constexpr float kPauseLeft = -301 + 86 * 3 - 34, kPauseRight = 348;
constexpr float kPauseW = kPauseRight - kPauseLeft, kPauseX = (kPauseLeft + kPauseRight) / 2;

}  // namespace

FastButton* BuildFastButton(SceneObject* parent) {
    // Lower right of the disk, clear of the ball history row below it.
    // Above the help button, beside the disk's rim: both take taps during a round.
    const Vec2 pos{Layout::kDiskCenter.x + 290, Layout::kDiskCenter.y - 75};
    SceneObject* o = Make(parent, "FastButton", pos);
    PlaceIn(o, Region::History);
    auto* image = o->AddComponent<TextureWidget>();
    image->textureName = std::string(SpriteNames::Fast);
    image->width = 100;
    image->height = 100;
    image->depth = Depth::kHud;
    image->color = Color(1, 1, 1, 0);  // faded in when a round starts

    Label* fastNow = MakeOutlinedLabel(o, "FastNowTxt", {0, 68}, "FAST x2", 24, kNoticeText, Depth::kHud + 1, 140, 36,
                                       Color::Black());
    Hide(&fastNow->gameObject());

    // The think time follows the third ball: the pause notice lies over the ball history's empty
    // fourth to eighth slots, between the disk and the board, covering neither nor a landed ball.
    // It is the canvas's, not the button's: lying over the history it must not lift the button's taps.
    Label* pause = MakeLabel(parent, "PauseInfo", {kPauseX, Layout::kHistoryY}, "PAUSE\nturn your BingoLand blocks", 26,
                             kNoticeText, Depth::kHud + 4, kPauseW, 66);
    pause->outline = true;
    AddSprite(Make(&pause->gameObject(), "Band"), SpriteNames::Panel, kPauseW, 66, Color::Rgba8(10, 8, 30),
              Depth::kHud + 3);
    pause->gameObject().alpha = 0;
    PlaceIn(&pause->gameObject(), Region::History);

    auto* fast = o->AddComponent<FastButton>();
    fast->image = image;
    fast->fastNowTxtObj = &fastNow->gameObject();
    fast->pauseInfo = pause;
    AddButton(o, [fast] { fast->SetIsFast(); }, {100, 100});
    return fast;
}

TimeOut* BuildTimeOut(SceneObject* parent) {
    SceneObject* o = Make(parent, "TimeOut");
    SceneObject* notice = Make(o, "TimeOutObj", Layout::kDiskCenter);
    PlaceIn(notice, Region::Disk);
    AddSprite(notice, SpriteNames::PanelFrame, 420, 120, Color::Rgba8(20, 20, 40, 220), Depth::kWindow);
    MakeOutlinedLabel(notice, "Title", {0, 18}, "TIME OUT", 44, kNoticeText, Depth::kWindow + 1, 380, 56,
                      Color::Black());
    MakeLabel(notice, "Text", {0, -32}, "The ball goes back to its start", 24, Color::White(), Depth::kWindow + 1, 380,
              32);
    Hide(notice);

    auto* timeOut = o->AddComponent<TimeOut>();
    timeOut->timeOutObj = notice;
    return timeOut;
}

Help* BuildHelp(SceneObject* parent, bool taps) {
    SceneObject* o = Make(parent, "Help");
    SceneObject* part = Make(o, "HelpPart");
    part->AddComponent<WindowFeel>();

    // Portrait: one column. Landscape: the pictures and the controls on the left, the
    // rules on the right, so the words keep their size on a phone turned sideways.
    auto place = [](SceneObject* p, Vec2 portrait, Vec2 landscape) {
        auto* a = p->AddComponent<Anchor>();
        a->portrait = {{0.5f, 0.5f}, {}, portrait};
        a->landscape = {{0.5f, 0.5f}, {}, landscape};
        a->Place(p->world().GetScreen());
    };
    const int body = Depth::kWindow + 2;
    Sprite* frame = MakeSprite(part, "Window", {0, 0}, SpriteNames::PanelFrame, kHelpTall.x, kHelpTall.y,
                               kWindowBack, Depth::kWindow + 1);
    auto* shape = frame->gameObject().AddComponent<Anchor>();
    shape->onPlaced = [frame](SceneObject& self, float) {
        const Vec2 size = self.world().GetScreen().Landscape() ? kHelpWide : kHelpTall;
        frame->width = size.x;
        frame->height = size.y;
    };
    shape->Place(part->world().GetScreen());
    Label* title = MakeLabel(part, "Title", {0, 0}, "How to play", 44, kNoticeText, body, 600, 60);
    title->bold = true;
    place(&title->gameObject(), {0, 480}, {0, 290});

    AddHelpPictures(part, 0, body);
    place(part->Find("Pictures"), {0, 350}, {-310, 140});

    constexpr float kLine = 36;
    SceneObject* text = Make(part, "Text");
    AddLines(text, "Line", 0, kLine,
             {
                 "Pick a side game with its arrows,",
                 "then set its stake.",
                 "START rolls eight balls onto the disk.",
                 "Each landed number plays at once on",
                 "all four side games.",
                 "Winnings are paid when the round ends,",
                 "with a diamond for every 150 coins.",
                 "Eggs you win fill the tray below;",
                 "a full tray opens the egg chance.",
                 "Your stakes add up to the level-up game.",
                 "When bingo time runs out, tap it.",
             },
             Type::kBody, Color::White(), body, 600);
    place(text, {0, 236}, {310, 220});

    // The page is played by touch and says what to tap; the desktop says which keys do what.
    using Row = std::pair<std::string_view, std::string_view>;
    static constexpr Row kKeys[] = {
        {"Space / Enter", "Start"}, {"Up / Down", "Stake"}, {"Left / Right", "Side game"}, {"F", "Speed"},
        {"Escape", "Menu"},         {"H", "Help"},          {"Q", "Quit"},
    };
    static constexpr Row kTaps[] = {
        {"Arrows, swipe", "Side game"}, {"-10 / +10", "Stake"}, {"START", "Start"},
        {"Speed button", "Fast balls"}, {"Gear", "Menu"},       {"?", "Help"},
    };
    SceneObject* keys = Make(part, "Keys");
    Label* keysTitle = MakeLabel(keys, "Title", {0, 0}, taps ? "Taps" : "Keys", 32, kNoticeText, body, 600, 44);
    keysTitle->bold = true;
    float y = 0;
    int row = 0;
    for (const auto& [key, action] : taps ? std::span<const Row>(kTaps) : std::span<const Row>(kKeys)) {
        y -= kLine;
        SceneObject* line = Make(keys, "Key" + std::to_string(row++), {0, y});
        MakeLabel(line, "Key", {-110, 0}, key, Type::kBody, kNoticeText, body, 200, kLine)->align = TextAlign::Right;
        MakeLabel(line, "Action", {110, 0}, action, Type::kBody, Color::White(), body, 200, kLine)->align =
            TextAlign::Left;
    }
    place(keys, {0, -170}, {-310, 20});

    Label* hint = MakeLabel(part, "CloseHint", {0, 0},
                            taps ? "Tap anywhere to close" : "Click anywhere or press any key to close", Type::kBody,
                            Color::Rgba8(200, 210, 230), body, 600, 36);
    place(&hint->gameObject(), {0, -490}, {0, -300});
    Hide(part);

    auto* help = o->AddComponent<Help>();
    help->HelpPart = part;
    // Any key or tap closes it, and does nothing else.
    MakeModal(part, Depth::kWindow + 1, [help] { help->CloseHelp(); })->closesOnAnyInput = true;
    return help;
}

BettingError* BuildBettingError(SceneObject* parent) {
    // Left active: the component hides it on the first frame.
    SceneObject* o = Make(parent, "BettingError");
    PlaceWindow(o, 200);
    o->AddComponent<WindowFeel>();
    MakeSprite(o, "Panel", {0, 0}, SpriteNames::PanelFrame, 500, 200, Color::Rgba8(120, 30, 40, 240),
               Depth::kPopup + 1);
    Label* title = MakeLabel(o, "Title", {0, 50}, "No stake!", 40, kNoticeText, Depth::kPopup + 2, 460, 52);
    title->bold = true;
    MakeLabel(o, "Text", {0, -6}, "Stake on a side game, then press start.", 22, Color::White(), Depth::kPopup + 2, 480,
              34);
    MakeLabel(o, "Hint", {0, -60}, "Tap to close", 20, Color::Rgba8(230, 200, 200), Depth::kPopup + 2, 460, 28);
    auto* popup = o->AddComponent<BettingError>();
    MakeModal(o, Depth::kPopup + 1, [o] { Hide(o); })->closesOnAnyInput = true;
    return popup;
}

}  // namespace eggspin::scene
