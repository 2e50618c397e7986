/*
 * Adds a layer that reacts to play on top of a finished table: tap sounds, win effects and a
 * first-run hint. BuildFeel hangs one Feel object on the canvas, and its two helpers fill a
 * component each with pointers taken from the controller, so the header, bet row, side games and
 * result window must be built first. One audio source is shared by the taps and the count-ups.
 * Effect pieces are made once, hidden, and handed to their component to show.
 */
#include "scene/FeelScene.h"

#include "effects/CountingLabel.h"
#include "effects/TapSounds.h"
#include "effects/TouchFeel.h"
#include "effects/WinCelebration.h"
#include "platform/AudioSource.h"
#include "scene/SceneBuilder.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "table/FirstRunGuide.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::scene {

namespace {

// Coins fly above the rising gain label at kPopup + 40; the banner takes the step just below them.
constexpr int kFlyersDepth = Depth::kPopup + 50;
constexpr int kFlyerCount = 20;

// The counter sits on the label's own object. A null label gives a null counter, and null ticks
// are allowed: the diamond count passes none.
CountingLabel* countingOn(Label* label, AudioSource* ticks) {
    if (!label) return nullptr;
    auto* counter = label->gameObject().AddComponent<CountingLabel>();
    counter->label = label;
    counter->ticks = ticks;
    return counter;
}

void buildCelebration(SceneObject* feel, AudioSource* sound, GeneralGameUIManager& c) {
    auto* party = feel->AddComponent<WinCelebration>();
    party->sound = sound;
    party->resultWindow = c.TotalResultWindow;
    party->totalWin = countingOn(c.ResultTotalLb, sound);
    party->totalStake = c.ResultTotalBetLb;
    party->coins = countingOn(c.CoinLabel, sound);
    party->diamonds = countingOn(c.DiamondLabel, nullptr);
    party->level = c.LevelObj;
    if (c.CoinLabel) {
        // The label's parent is the header box that also holds the Icon child, so that nesting and
        // that name are relied on here.
        SceneObject* counter = c.CoinLabel->gameObject().parent();
        party->coinCounter = counter;
        party->coinIcon = counter->Find("Icon");
        // "+50" rises just below the counter.
        Label* gain = MakeOutlinedLabel(counter, "Gain", {15, -52}, "", 30, Color::Rgba8(255, 236, 120),
                                        Depth::kPopup + 40, 150, 40, Color::Rgba8(80, 40, 0));
        gain->gameObject().SetActive(false);
        party->gainNotice = gain;
    }
    if (c.DiamondLabel) {
        SceneObject* counter = c.DiamondLabel->gameObject().parent();
        party->diamondCounter = counter;
        party->diamondIcon = counter->Find("Icon");
    }

    SceneObject* flyers = Make(feel, "Flyers");
    // The pool is filled once, so the component gets 20 hidden coins to reuse and needs no new
    // object in mid-flight.
    for (int i = 0; i < kFlyerCount; ++i) {
        SceneObject* piece = Make(flyers, "Piece" + std::to_string(i));
        AddSprite(piece, SpriteNames::Coin, 40, 40, Color::White(), kFlyersDepth);
        piece->SetActive(false);
        party->flyers.push_back(piece);
    }

    SceneObject* burst = Make(feel, "Burst", {0, 120});
    PlaceIn(burst, Region::Middle);
    auto* sparks = burst->AddComponent<ParticleSystem>();
    sparks->duration = 1.4f;
    sparks->color = Color::Rgba8(255, 220, 110);
    party->burst = sparks;

    // The lights round the disk flash: a gold glow on the LED board, behind any window's dim.
    SceneObject* flash = Make(feel, "Flash", Layout::kDiskCenter);
    PlaceIn(flash, Region::Disk);
    AddSprite(flash, SpriteNames::Glow, Layout::kDiskViewSize + 120, Layout::kDiskViewSize + 120,
              Color::Rgba8(255, 210, 110, 200), Depth::kWindow - 2);
    MakeSprite(flash, "Ring", {0, 0}, SpriteNames::Ring, 2 * 214, 2 * 214, Color::Rgba8(255, 244, 190, 230),
               Depth::kWindow - 2);
    flash->SetActive(false);
    party->flash = flash;

    // Above the result window's top edge, over the disk.
    Label* banner = MakeOutlinedLabel(feel, "Banner", {0, 490}, "", 64, Color::Rgba8(255, 226, 90), kFlyersDepth - 1,
                                      600, 80, Color::Rgba8(120, 40, 0));
    banner->gameObject().SetActive(false);
    PlaceIn(&banner->gameObject(), Region::Middle);
    party->banner = banner;
    // Flattens the four games' egg sprites into one list, game by game, two each: the second egg
    // of game 1 lands at index 3.
    for (const auto& game : c.TotalResultEggs)
        for (const Sprite* egg : game) party->resultEggs.push_back(egg);
    // Table 0 is BingoLand, as BuildGame orders them; if the cast fails, fiveLines keeps its
    // default.
    if (auto* bingoLand = dynamic_cast<BingoLandUIManager*>(c.sideTables[0])) party->fiveLines = &bingoLand->fiveLines;
}

void buildGuide(SceneObject* feel, GeneralGameUIManager& c) {
    auto* guide = feel->AddComponent<FirstRunGuide>();
    guide->controller = &c;
    if (auto* bingoLand = dynamic_cast<BingoLandUIManager*>(c.sideTables[0])) {
        guide->inThinkTime = [bingoLand] { return bingoLand->isThinking(); };
        guide->corner = bingoLand->RotatePart ? bingoLand->RotatePart->Find("1") : nullptr;
    }
    // Found by name across the whole world, so renaming that object would leave gameArrow unset
    // without a build error.
    if (SceneObject* arrows = feel->world().FindByName("BingoLand_NextGameUI")) guide->gameArrow = arrows->Find("Next");
    guide->stakeButton = c.BetWindow ? c.BetWindow->Find("BetUpBtn") : nullptr;
    guide->startButton = c.StartBtn;

    // Above the boards and the header, below every window.
    const int d = Depth::kHud + 20;
    SceneObject* mark = Make(feel, "Guide");
    SceneObject* ring = Make(mark, "Ring");
    AddSprite(ring, SpriteNames::Ring, 118, 118, Color::Rgba8(255, 226, 90, 230), d);
    SceneObject* hand = Make(mark, "Hand");
    // Drawing order from the back is ring, bubble, bubble text and button, hand, so the hand can
    // lie over the bubble.
    AddSprite(hand, SpriteNames::Hand, 84, 84, Color::White(), d + 3);
    SceneObject* bubble = Make(mark, "Bubble");
    AddSprite(bubble, SpriteNames::PanelFrame, 540, 104, Color::Rgba8(255, 248, 225, 245), d + 1);
    guide->text = MakeBoldLabel(bubble, "Text", {-62, 0}, "", 30, Color::Rgba8(60, 30, 90), d + 2, 390, 44);
    MakeButton(
        bubble, "SkipBtn", {196, 0}, {132, ButtonStyle::kSecondaryHeight}, "SKIP", [guide] { guide->Skip(); },
        Palette::kSecondary, d + 2, ButtonStyle::kSecondaryFont);
    // Only the mark is hidden: the guide component sits on Feel, which stays active and can bring
    // it up.
    mark->SetActive(false);
    guide->mark = mark;
    guide->bubble = bubble;
    guide->ring = ring;
    guide->hand = hand;
}

}  // namespace

void BuildFeel(SceneObject* canvas, GeneralGameUIManager& c) {
    SceneObject* feel = Make(canvas, "Feel");
    AudioSource* sound = feel->AddComponent<AudioSource>();
    auto* taps = feel->AddComponent<TapSounds>();
    taps->source = sound;
    taps->volumeOf = c.effAudioSource;
    feel->AddComponent<TouchFeel>();
    buildCelebration(feel, sound, c);
    buildGuide(feel, c);
}

}  // namespace eggspin::scene
