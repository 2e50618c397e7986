#include "scene/ControlsScene.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "scene/SceneBuilder.h"
#include "scene/SpriteNames.h"
#include "table/BettingError.h"
#include "table/FastButton.h"
#include "table/Help.h"
#include "table/TimeOut.h"

namespace eggspin::scene {
namespace {

constexpr Color kNoticeText = Color::Rgba8(255, 226, 90);
constexpr Color kWindowBack = Color::Rgba8(30, 40, 70, 240);

// One label per line, top down from `top`.
float AddLines(SceneObject* parent, std::string_view prefix, float top, float lineHeight,
               std::initializer_list<std::string_view> lines, int fontSize, Color color, int depth, float width) {
    int n = 0;
    for (std::string_view line : lines) {
        MakeLabel(parent, std::string(prefix) + std::to_string(n), {0, top - lineHeight * static_cast<float>(n)}, line,
                  fontSize, color, depth, width, lineHeight);
        ++n;
    }
    return top - lineHeight * static_cast<float>(n);
}

}  // namespace

FastButton* BuildFastButton(SceneObject* parent) {
    // Lower right of the disk, clear of the ball history row below it.
    const Vec2 pos{Layout::kDiskCenter.x + 290, Layout::kDiskCenter.y - 165};
    SceneObject* o = Make(parent, "FastButton", pos);
    auto* image = o->AddComponent<TextureWidget>();
    image->textureName = std::string(SpriteNames::Fast);
    image->width = 100;
    image->height = 100;
    image->depth = Depth::kHud;
    image->color = Color(1, 1, 1, 0);  // faded in when a round starts

    Label* fastNow = MakeOutlinedLabel(o, "FastNowTxt", {0, 68}, "FAST x2", 24, kNoticeText, Depth::kHud + 1, 140, 36,
                                       Color::Black());
    Hide(&fastNow->gameObject());

    // The pause notice sits at the foot of the disk, centred on the table, on a dark band
    // that keeps it readable over the turning numbers.
    Label* pause = MakeLabel(o, "PauseInfo", {-pos.x, 0}, "PAUSE - turn your BingoLand blocks", 28, kNoticeText,
                             Depth::kHud + 1, 520, 44);
    pause->outline = true;
    AddSprite(Make(&pause->gameObject(), "Band"), SpriteNames::Panel, 470, 46, Color(0, 0, 0, 0.6f), Depth::kHud);
    pause->gameObject().alpha = 0;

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

Help* BuildHelp(SceneObject* parent) {
    SceneObject* o = Make(parent, "Help");
    SceneObject* part = Make(o, "HelpPart");
    part->AddComponent<WindowFeel>();

    const int body = Depth::kWindow + 2;
    MakeSprite(part, "Window", {0, 0}, SpriteNames::PanelFrame, 660, 1060, kWindowBack, Depth::kWindow + 1);
    Label* title = MakeLabel(part, "Title", {0, 480}, "How to play", 44, kNoticeText, body, 600, 60);
    title->bold = true;

    SceneObject* text = Make(part, "Text");
    float y = AddLines(text, "Line", 410, 34,
                       {
                           "Swipe or tap the arrows to pick a side game,",
                           "then set its stake with the bet buttons.",
                           "Press start: eight balls roll onto the disk.",
                           "Each number a ball lands on is played at once on",
                           "BingoLand, Sugoroku, RockCrush and ColorBlast.",
                           "Winnings are paid at the end of the round,",
                           "with one diamond for every 150 coins won.",
                           "Won eggs fill the tray below the table;",
                           "a full tray opens the egg chance.",
                           "Enough stakes open the level-up game.",
                           "When bingo time has run out,",
                           "tap it for a bingo chance.",
                           "The speed button doubles the pace of the balls.",
                       },
                       24, Color::White(), body, 600);

    SceneObject* keys = Make(part, "Keys");
    y -= 30;
    Label* keysTitle = MakeLabel(keys, "Title", {0, y}, "Keys", 32, kNoticeText, body, 600, 44);
    keysTitle->bold = true;
    constexpr std::pair<std::string_view, std::string_view> kShortcuts[] = {
        {"Space / Enter", "Start"}, {"F", "Speed"}, {"Left / Right", "Side game"},
        {"Escape", "Menu"},         {"H", "Help"},  {"Q", "Quit"},
    };
    int row = 0;
    for (const auto& [key, action] : kShortcuts) {
        y -= 40;
        SceneObject* line = Make(keys, "Key" + std::to_string(row++), {0, y});
        MakeLabel(line, "Key", {-110, 0}, key, 26, kNoticeText, body, 200, 36)->align = TextAlign::Right;
        MakeLabel(line, "Action", {110, 0}, action, 26, Color::White(), body, 200, 36)->align = TextAlign::Left;
    }

    MakeLabel(part, "CloseHint", {0, -490}, "Tap anywhere or press any key to close", 22, Color::Rgba8(200, 210, 230),
              body, 600, 32);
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
