/*
 * Runs the bingo table on screen. init deals a card and clears the last round, StartGame puts out
 * the eggs and the turning hint, and each landed number is marked in BingoLandEngine, repainted
 * and scored. The third ball of a staked round opens a think time instead, and is scored when that
 * ends. The engine holds numbers and marks by place, while this class holds cell objects that
 * slide between places, so a turn must change both in the same way.
 */
#include "sidegames/bingoland/BingoLandUIManager.h"

#include <string>

#include "core/Global.h"
#include "core/Grid.h"
#include "core/ShownNumber.h"
#include "core/SideGameHost.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "sidegames/EggAward.h"
#include "sidegames/SideGameEggs.h"
#include "sidegames/bingoland/BingoLandEngine.h"

namespace eggspin {
namespace {

constexpr int32_t kCells = 25;
constexpr int32_t kCardWidth = 5;

constexpr Color kOutlineBlue = Color::Rgba8(0, 0, 255, 255);
constexpr Color kBallInText = Color::Rgba8(242, 134, 6, 255);
constexpr Color kBallInOutline = Color::Rgba8(154, 91, 3, 255);
constexpr Color kBingoOutline = Color::Rgba8(137, 38, 4, 255);

void paintNumber(Label* label, Color text, Color outline) {
    if (label == nullptr) return;
    label->outline = true;
    label->color = text;
    label->outlineColor = outline;
}

}  // namespace

void BingoLandUIManager::OnDisable() {
    // A think time cut short by a reset must not leave the speed control held.
    if (isThinking_) {
        isThinking_ = false;
        host->pauseFastMode(false);
    }
}

// The casts drop fractions: a stake of 5 pays 2, 7 and 25 for lines of 3, 4 and 5.
int32_t BingoLandUIManager::prizeOfLine(int32_t length) const {
    const int32_t stake = this->stake();
    switch (length) {
        case Global::GEME_BINGOLAND_RESULT3:
            return static_cast<int32_t>(static_cast<float>(stake) * 0.5f);
        case Global::GEME_BINGOLAND_RESULT4:
            return static_cast<int32_t>(static_cast<float>(stake) * 1.5f);
        case Global::GEME_BINGOLAND_RESULT5:
            return stake * 5;
        default:
            return 0;
    }
}

// Gives null for anything but 1..4, so a caller that dereferences the result must check the block
// first.
std::array<SceneObject*, 4>* BingoLandUIManager::rotateSet(int32_t part) {
    switch (part) {
        case 1:
            return &RotateSet1;
        case 2:
            return &RotateSet2;
        case 3:
            return &RotateSet3;
        case 4:
            return &RotateSet4;
        default:
            return nullptr;
    }
}

// ---- reset ----

void BingoLandUIManager::init() {
    nGetEggs = {Global::EGG_NONE, Global::EGG_NONE};
    // Marks and statuses are cleared before the card is dealt, because initNumberMap ends by
    // painting the cells from the statuses.
    BingoLandEngine::initBallInMap();
    BingoLandEngine::initStatusMap();
    initNumberMap();
    Hide(ThinkObj);
    Hide(RotatePart);
    Hide(LockObj);
    Hide(BingoObj);
    Hide(BingoWinNotice);
    initEggPart();
    initRotatePart();
    PlayTween(MainView, TweenKind::Alpha);
}

void BingoLandUIManager::initNumberMap() {
    BingoLandEngine::initNumberMap();
    if (NumberObjSet == nullptr) {
        Services::Log().Error("BingoLandUIManager: no NumberObjSet");
        return;
    }
    // k counts the cells row by row: k = 13 is row 2, column 3.
    for (int32_t k = 0; k < kCells; ++k) {
        SceneObject* cell = NumberObjSet->child(size_t(k));
        if (cell == nullptr) continue;
        Label* label = cells[size_t(k)].Number;
        SetText(label, BingoLandEngine::NumberMap(k / kCardWidth, k % kCardWidth));
        paintNumber(label, Color::White(), kOutlineBlue);
        // A turn still under way would carry the cell off its new home.
        if (Tween* move = GetTween(*cell, TweenKind::Position)) move->SetEnabled(false);
        // Turns in the last round moved the cell objects about, so each goes back to the anchor of
        // its own index.
        if (SceneObject* anchor = NumbersPosSet[size_t(k)]) cell->localPosition = anchor->localPosition;
    }
    // Must follow the loop, since the panel finds each cell's status through the number its label
    // shows.
    updateNumberPanel();
    auto cell = [this](size_t k) { return NumberObjSet->child(k); };
    // Each set is in the order top-left, top-right, bottom-left, bottom-right, which kOffsets
    // relies on. Turning reorders the sets, so they are rebuilt once the cells are home again.
    RotateSet1 = {cell(0), cell(1), cell(5), cell(6)};
    RotateSet2 = {cell(3), cell(4), cell(8), cell(9)};
    RotateSet3 = {cell(15), cell(16), cell(20), cell(21)};
    RotateSet4 = {cell(18), cell(19), cell(23), cell(24)};
}

void BingoLandUIManager::initEggPart() {
    for (size_t row = 0; row < EggsSet.size(); ++row) {
        if (EggsSet[row] == nullptr) continue;
        // An egg that was won has been hidden by awardEgg, so it is shown again here. The row is
        // switched off through its holder instead, until placeEgg shows that.
        Show(InitialEggs[row]);
        Hide(EggsSet[row]);
    }
}

void BingoLandUIManager::initRotatePart() { Hide(RotatePart); }

// ---- round start ----

void BingoLandUIManager::StartGame() {
    fiveLines = 0;
    refreshStakePrizes();  // the round's own stake, even one set in the very frame of the start
    updateEggPart();
    StartSequence(actionRotatePart(), "actionRotatePart");
}

void BingoLandUIManager::updateEggPart() {
    IRandom& random = Services::Random();
    // Decides on the second egg: a draw of 30 or more places it.
    const int32_t secondEggDraw = random.Range(1, 100);
    const int32_t firstRow = random.Range(0, 4);
    // Drawn again until it differs, as each row has one holder and a second egg there would
    // replace the first. The draw is made even when no second egg follows.
    int32_t secondRow = random.Range(0, 4);
    while (secondRow == firstRow) secondRow = random.Range(0, 4);
    placeEgg(firstRow);
    if (secondEggDraw >= 30) placeEgg(secondRow);
}

void BingoLandUIManager::placeEgg(int32_t row) {
    SceneObject* holder = EggsSet[size_t(row)];
    if (holder == nullptr) return;
    const int32_t kind = decideEggfromBet(stake());
    SceneObject* egg = InitialEggs[size_t(row)];
    // The sprite is the table's only record of the kind drawn; awardEgg reads it back from the
    // sprite's name when the egg is won.
    SetSprite(egg ? egg->GetComponent<Sprite>() : nullptr, Global::EGG_SPRITE_NAME[size_t(kind)]);
    Show(holder);
    if (egg != nullptr) egg->localScale = {0.8f, 0.8f, 0.8f};
}

// A hint at the start of the round: the hand moves for 3 seconds while the turn buttons fade out.
// RotatePart itself stays on afterwards, until endThink or init hides it.
Sequence BingoLandUIManager::actionRotatePart() {
    auto fadeTurnButtons = [this](float from, float to) {
        for (SceneObject* button : TurnButtons) {
            Tween* fade = button ? GetTween(*button, TweenKind::Alpha) : nullptr;
            if (fade == nullptr) continue;
            fade->SetFromTo(from, to);
            fade->duration = 0.5f;
            fade->Restart();
        }
    };
    SceneObject* hand = Hand;
    Show(RotatePart);
    Show(hand);
    PlayTween(hand, TweenKind::Position);
    fadeTurnButtons(1.0f, 0.0f);
    co_await Wait(3.0f);
    Hide(hand);
    fadeTurnButtons(0.025f, 0.0f);
}

// ---- a landed number ----

void BingoLandUIManager::setHoledNumber(int32_t number) {
    // The number's cell, found once: marked now, and scored now unless the think time comes first.
    const CellPos cell = BingoLandEngine::getNumberPos(number);
    // Marking comes before the think time branch, so the third ball shows on the card at once and
    // its mark moves along with any turn.
    BingoLandEngine::setBallIn(cell);
    updateNumberPanel();
    const bool staked = stake() > 0;
    if (host->landedBalls() == 3 && staked) {
        // The player may still turn blocks; this ball is scored when the think time ends.
        startThink(number);
        return;
    }
    startScoring(cell);
}

// Without a stake the egg check is skipped here, while CheckBingoResult ends by itself because
// every prize is 0. The two sequences run side by side, so an egg does not wait for the bingo
// notices.
void BingoLandUIManager::startScoring(CellPos cell) {
    if (stake() > 0) StartSequence(checkEggWithNumber(cell), "checkEggWithNumber");
    StartSequence(CheckBingoResult(cell), "CheckBingoResult");
}

void BingoLandUIManager::startThink(int32_t lastnumber) { StartSequence(CountThinkTime(lastnumber), "CountThinkTime"); }

Sequence BingoLandUIManager::CountThinkTime(int32_t lastnumber) {
    // Maps seconds left, counted from 1, to a picture. Anything out of range gives null, so left +
    // 1 on the first pass of the countdown does not read past the array.
    auto timeBg = [this](int32_t i) { return i >= 1 && i <= THINK_TIME_SECONDS ? TimeBg[size_t(i - 1)] : nullptr; };
    isThinking_ = true;
    // The number is kept rather than its cell, because turns during the think time can move it.
    thinkNumber_ = lastnumber;
    // Held until endThink or OnDisable releases it; isThinking_ records that a release is still
    // due.
    host->pauseFastMode(true);
    // The player must see the card they may turn, whichever game was in front.
    host->bringToFront(Global::GEME_BINGOLAND);
    // A sequence of its own, so its 1.5 seconds do not delay the countdown.
    StartSequence(flashLock(), "flashLock");

    // Every second of the think time is on the countdown, from the first to the last.
    for (int32_t i = 1; i <= THINK_TIME_SECONDS; ++i) Hide(timeBg(i));
    Show(ThinkObj);
    for (int32_t left = THINK_TIME_SECONDS; left >= 1; --left) {
        Hide(timeBg(left + 1));
        Show(timeBg(left));
        co_await Wait(1.0f);
    }
    endThink();
}

// A tap outside the think time is ignored. The countdown has to be stopped before endThink, or it
// would run out later and score the same ball a second time. The name must match the one
// startThink uses.
void BingoLandUIManager::onClickThinkDone() {
    if (!isThinking_) return;
    StopSequence("CountThinkTime");
    endThink();
    // The balls the think time held back come as soon as they would after its last second.
    host->thinkTimeCutShort();
}

// Shared by the countdown's last second and the player's early finish. Clearing isThinking_ keeps
// OnDisable from releasing the speed control again.
void BingoLandUIManager::endThink() {
    Hide(ThinkObj);
    Hide(RotatePart);
    isThinking_ = false;
    host->pauseFastMode(false);
    // Scored on the card as the player has left it.
    startScoring(BingoLandEngine::getNumberPos(thinkNumber_));  // where the turns have put it
}

Sequence BingoLandUIManager::flashLock() {
    Show(LockObj);
    PlayTween(LockObj, TweenKind::Alpha);
    co_await Wait(1.5f);
    Hide(LockObj);
}

// ---- turning a corner block ----

void BingoLandUIManager::onClickRotateNumber(SceneObject* part) {
    if (part == nullptr) return;
    int32_t block = 0;
    if (part->name == "1")
        block = 1;
    else if (part->name == "2")
        block = 2;
    else if (part->name == "3")
        block = 3;
    else if (part->name == "4")
        block = 4;
    else
        return;
    // Only blocks 1 to 4 get this far, so rotateSet cannot return null here.
    std::array<SceneObject*, 4>& turning = *rotateSet(block);
    // The engine turns first, so the repaint at the end already sees the new statuses.
    BingoLandEngine::updateRotateAction(block);

    // Clockwise with y up: top-left goes right, top-right down, bottom-left up, bottom-right left.
    static constexpr std::array<Vec3, 4> kOffsets = {Vec3{CELL_PITCH_X, 0, 0}, Vec3{0, -CELL_PITCH_Y, 0},
                                                     Vec3{0, CELL_PITCH_Y, 0}, Vec3{-CELL_PITCH_X, 0, 0}};
    for (size_t i = 0; i < turning.size(); ++i) {
        SceneObject* cell = turning[i];
        if (cell == nullptr) continue;
        Tween* move = GetTween(*cell, TweenKind::Position);
        // A quick second tap starts from where the last turn is taking the cell, so it never lands between places.
        const Vec3 start = move && move->IsPlaying() ? move->to : cell->localPosition;
        const Vec3 target = start + kOffsets[i];
        // Without a tween the cell jumps straight to its new place.
        if (move == nullptr) {
            cell->localPosition = target;
            continue;
        }
        move->from = start;
        move->to = target;
        move->duration = ROTATE_TWEEN_SECONDS;
        move->Restart();
    }
    // Puts the set back in place order for the next turn. {0, 1, 5, 6} becomes {5, 0, 6, 1}: the
    // old bottom-left cell is now top-left, the old top-left is top-right. Left as it was, the
    // next turn would push the cells in wrong directions.
    turning = {turning[2], turning[0], turning[3], turning[1]};
    updateNumberPanel();
}

// ---- the card's look ----

void BingoLandUIManager::updateNumberPanel() {
    if (NumberObjSet == nullptr) return;
    for (int32_t k = 0; k < kCells; ++k) {
        if (NumberObjSet->child(size_t(k)) == nullptr) continue;
        const Cell& cell = cells[size_t(k)];
        Label* label = cell.Number;
        // Looked up by the number on the label, not by k: after a turn, object k no longer stands
        // at place k of the engine's card.
        const int32_t status = BingoLandEngine::getNumberStatus(numberShownBy(label));
        SceneObject* normalBg = cell.NormalBg;
        SceneObject* ballInBg = cell.BallInBg;
        SceneObject* bingoBg = cell.SelBingoBG;
        SceneObject* indicateBg = cell.IndicateBG;
        Hide(normalBg);
        Hide(ballInBg);
        Hide(bingoBg);
        // Read before hiding, so the marker's tweens start only when a cell becomes a candidate
        // and do not restart on each repaint.
        const bool indicateWasShown = IsShown(indicateBg);
        Hide(indicateBg);
        switch (status) {
            case BingoLandEngine::STATUS_BALLIN:
                Show(ballInBg);
                paintNumber(label, kBallInText, kBallInOutline);
                break;
            case BingoLandEngine::STATUS_CANDIDATE:
                Show(indicateBg);
                paintNumber(label, Color::Blue(), Color::White());
                if (!indicateWasShown) {
                    SceneObject* sel = cell.IndicateSel;
                    PlayTween(sel, TweenKind::Position);
                    PlayTween(sel, TweenKind::Scale);
                }
                break;
            case BingoLandEngine::STATUS_BINGO:
                Show(bingoBg);
                paintNumber(label, Color::White(), kBingoOutline);
                break;
            default:
                Show(normalBg);
                paintNumber(label, Color::White(), kOutlineBlue);
                break;
        }
    }
}

// ---- scoring ----

Sequence BingoLandUIManager::CheckBingoResult(CellPos cell) {
    // shown is the full prize of every line through the ball, for the notice; result is what is
    // still owed. At a stake of 10, a line growing from 3 to 4 shows 15 but adds 15 - 5 = 10.
    int32_t shown = 0;
    int32_t result = 0;  // what the lines add to the winnings
    for (int32_t direction = 0; direction < 4; ++direction) {
        // The four directions pay separately, so one ball can score several lines at once.
        const int32_t length = BingoLandEngine::checkBingoResult(cell, direction);
        if (length == Global::GEME_BINGOLAND_RESULT3) {
            result += prizeOfLine(3);
            shown += prizeOfLine(3);
        } else if (length == Global::GEME_BINGOLAND_RESULT4) {
            // A line of 3 already paid grows to 4: pay the difference.
            result += prizeOfLine(4);
            if (BingoLandEngine::checkBingoRepeat(cell, direction) == Global::GEME_BINGOLAND_RESULT3)
                result -= prizeOfLine(3);
            shown += prizeOfLine(4);
        } else if (length == Global::GEME_BINGOLAND_RESULT5) {
            if (stake() > 0) ++fiveLines;
            result += prizeOfLine(5);
            // At a stake of 10, growing from 4 to 5 adds 50 - 15 = 35. Two pairs joined by the
            // middle cell had paid nothing, so the full 50 is added.
            const int32_t before = BingoLandEngine::checkBingoRepeat(cell, direction);
            if (before == Global::GEME_BINGOLAND_RESULT3)
                result -= prizeOfLine(3);
            else if (before == Global::GEME_BINGOLAND_RESULT4)
                result -= prizeOfLine(4);
            shown += prizeOfLine(5);
        }
    }
    // Also ends here when the prize rounds down to nothing, as for a line of 3 at a stake of 1.
    if (shown <= 0) co_return;

    // Booked before the first wait, so stopping the notices early does not cost the player the
    // money.
    host->addWinnings(Global::GEME_BINGOLAND, result);
    Show(BingoObj);
    PlayTween(BingoObj, TweenKind::Scale);
    co_await Wait(1.0f);

    Hide(BingoObj);
    Show(BingoWinNotice);
    SetText(BingoWinCoins, shown);
    PlayTween(BingoWinNotice, TweenKind::Scale);
    co_await Wait(1.0f);

    Hide(BingoWinNotice);
}

Sequence BingoLandUIManager::checkEggWithNumber(CellPos pos) {
    // Only a horizontal line wins the egg of its row.
    if (!BingoLandEngine::checkLineBingoResult(pos)) co_return;
    // pos.x is the row, which is also the index of the egg.
    if (pos.x < 0 || pos.x >= int32_t(EggsSet.size())) co_return;
    SceneObject* holder = EggsSet[size_t(pos.x)];
    SceneObject* egg = holder ? InitialEggs[size_t(pos.x)] : nullptr;
    // The holder is shown only in rows that got an egg this round, and the egg is hidden once won.
    // So a row line that grows from 3 to 4 passes the line test again but awards nothing more.
    if (IsShown(holder) && IsShown(egg)) awardEgg(*host, nGetEggs, egg->GetComponent<Sprite>(), egg);
}

// ---- frame tick ----

int32_t BingoLandUIManager::stake() const { return host->stakeOf(Global::GEME_BINGOLAND); }

// Uses the same prizeOfLine as the scoring, so labels and payments agree: 5, 15 and 50 at a stake
// of 10.
void BingoLandUIManager::showStakePrizes() {
    SetText(ThreeBingoLb, prizeOfLine(3));
    SetText(FourBingoLb, prizeOfLine(4));
    SetText(FiveBingoLb, prizeOfLine(5));
}

}  // namespace eggspin
