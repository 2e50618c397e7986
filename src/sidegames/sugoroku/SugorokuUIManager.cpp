#include "sidegames/sugoroku/SugorokuUIManager.h"

#include <string>

#include "core/Global.h"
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

namespace eggspin {
namespace {

using Square = SugorokuUIManager::Square;
constexpr int32_t L1 = SugorokuUIManager::LINE1;
constexpr int32_t L2 = SugorokuUIManager::LINE2;
constexpr int32_t L3 = SugorokuUIManager::LINE3;

// A square that pays, with its prize as a share of the stake.
struct PrizeSquare {
    Square square;
    float share;
};
// Payout and square labels both read this table, so they cannot drift apart. At a stake of 100 the
// second line's square 1 pays 40 and the third line's pays 50.
constexpr std::array<PrizeSquare, 8> kPrizeSquares = {{
    {{L1, 0}, 0.1f},
    {{L1, 8}, 0.1f},
    {{L1, 2}, 0.2f},
    {{L1, 6}, 0.2f},
    {{L1, 10}, 0.2f},
    {{L1, 14}, 0.2f},
    {{L2, 1}, 0.4f},
    {{L3, 1}, 0.5f},
}};

struct Junction {
    Square from;
    Square to;
    const char* name;
};
constexpr std::array<Junction, 5> kJunctions = {{
    {{L1, 4}, {L2, 0}, "In"},
    {{L1, 12}, {L2, 2}, "In"},
    {{L2, 0}, {L1, 4}, "Out"},
    {{L2, 2}, {L3, 1}, "In"},
    {{L3, 0}, {L2, 0}, "Out"},
}};

// The bus counts as standing on a square within this distance (float positions of one sum).
constexpr float kStandTolerance = 0.01f;

// A missing object or tween counts as not playing, so a scene without the animation does not block
// the egg.
bool tweenPlaying(const SceneObject* o, TweenKind kind, int index = 0) {
    const Tween* t = o ? GetTween(*o, kind, index) : nullptr;
    return t != nullptr && t->IsPlaying();
}

}  // namespace

// ---- the track's rules ----

int32_t SugorokuUIManager::stepsOfNumber(int32_t number) {
    // Five numbers share each step count: 5 gives 1 step, 6 gives 2, 13 gives 3 and 25 gives 5.
    // setHoledNumber lets only 1..25 through.
    if (number <= 5) return 1;
    if (number <= 10) return 2;
    if (number <= 15) return 3;
    if (number <= 20) return 4;
    return 5;
}

std::optional<float> SugorokuUIManager::prizeShareOf(Square square) {
    for (const PrizeSquare& p : kPrizeSquares)
        if (p.square == square) return p.share;
    return std::nullopt;
}

int32_t SugorokuUIManager::prizeOf(float share) const {
    return static_cast<int32_t>(static_cast<float>(stake()) * share);
}

std::optional<Square> SugorokuUIManager::junctionOf(Square square) {
    for (const Junction& j : kJunctions)
        if (j.from == square) return j.to;
    return std::nullopt;
}

const char* SugorokuUIManager::junctionName(Square square) {
    for (const Junction& j : kJunctions)
        if (j.from == square) return j.name;
    return "";
}

// ---- the scene's track ----

const std::vector<SceneObject*>& SugorokuUIManager::squaresOf(int32_t line) const {
    switch (line) {
        case LINE2:
            return Line2;
        case LINE3:
            return Line3;
        // Any other line number also yields the first line, which is why squareAt checks the range
        // before it asks.
        default:
            return Line1;
    }
}

SceneObject* SugorokuUIManager::squareAt(Square square) const {
    if (square.line < LINE1 || square.line > LINE3) return nullptr;
    const std::vector<SceneObject*>& squares = squaresOf(square.line);
    if (square.index < 0 || square.index >= static_cast<int32_t>(squares.size())) return nullptr;
    return squares[size_t(square.index)];
}

Vec3 SugorokuUIManager::squarePosition(Square square) const {
    const SceneObject* o = squareAt(square);
    if (o == nullptr) {
        Services::Log().Error("SugorokuUIManager: no square " + std::to_string(square.index) + " on line " +
                              std::to_string(square.line + 1) + "; the bus stays where it is");
        // Falling back to the bus's own position turns a hop to a missing square into a hop on the
        // spot.
        return BusItem ? BusItem->localPosition : Vec3{};
    }
    // A square's position is relative to its line, so the line's offset is added: x 120 on a line
    // at -300 gives -180.
    const Vec3 lineOffset = o->parent() ? o->parent()->localPosition : Vec3{};
    return o->localPosition + lineOffset;
}

bool SugorokuUIManager::isBusOn(Square square) const {
    // The missing square has to be ruled out first. squarePosition would answer with the bus's own
    // position, and the distance of 0 would read as standing there.
    if (BusItem == nullptr || squareAt(square) == nullptr) return false;
    return (BusItem->localPosition - squarePosition(square)).Length() <= kStandTolerance;
}

// True for as long as the runner plays the queue, including the highlight before a walk and not
// just the hops.
bool SugorokuUIManager::isBusMoving() const { return IsRunning(moveRunner_); }

// ---- reset ----

void SugorokuUIManager::init() {
    // A move cut short by the reset must not carry the bus off the start square later.
    StopAllSequences();
    // Both counts go back to 0 together; numbers queued but not yet played are dropped with them.
    nQueuedCount = 0;
    nPlayedCount = 0;

    nGetEggs = {Global::EGG_NONE, Global::EGG_NONE};
    putBusOn({LINE1, 0});
    nCurrentIndex = 0;
    nCurrentLine = LINE1;
    resetSquares();
    Hide(BingoObj);
    Hide(BingoWinNotice);
    initEggPart();
    PlayTween(MainView, TweenKind::Alpha);
    refreshStakePrizes();
}

void SugorokuUIManager::putBusOn(Square square) {
    if (BusItem == nullptr) {
        Services::Log().Error("SugorokuUIManager: no BusItem");
        return;
    }
    // An enabled position tween could overwrite the position set below.
    if (Tween* move = GetTween(*BusItem, TweenKind::Position)) move->SetEnabled(false);
    BusItem->localPosition = squarePosition(square);
}

void SugorokuUIManager::resetSquares() {
    // A highlight cut short would leave its square blinking or dimmed.
    for (int32_t line = LINE1; line <= LINE3; ++line) {
        for (SceneObject* square : squaresOf(line)) {
            if (square == nullptr) continue;
            // Both fades that actionMoveBus uses are stopped before the alpha is set, or they
            // could change it again.
            for (int index = 0; index < 2; ++index)
                if (Tween* fade = GetTween(*square, TweenKind::Alpha, index)) fade->SetEnabled(false);
            square->alpha = 1;
        }
    }
}

void SugorokuUIManager::initEggPart() {
    SetSprite(TransformUtils::GetChild<Sprite>(EggsSet), Global::EGG_SPRITE_NAME[Global::EGG_WHITE]);
    // The egg stays hidden until StartGame has picked its kind from the round's stake.
    Hide(EggsSet);
}

// ---- round start ----

void SugorokuUIManager::StartGame() {
    // The squares show the round's own stake, even one set in the very frame of the start.
    refreshStakePrizes();
    StartSequence(updateEggPart(), "updateEggPart");
}

Sequence SugorokuUIManager::updateEggPart() {
    const int32_t kind = decideEggfromBet(stake());
    SetSprite(TransformUtils::GetChild<Sprite>(EggsSet), Global::EGG_SPRITE_NAME[size_t(kind)]);
    Show(EggsSet);
    // The egg drops onto its square and fades in; it cannot be taken while it does.
    PlayTween(EggsSet, TweenKind::Position);
    PlayTween(EggsSet, TweenKind::Alpha);
    co_await Wait(0.1f);
}

// ---- a landed number ----

void SugorokuUIManager::setHoledNumber(int32_t number) {
    if (number < 1 || number > 25) {
        Services::Log().Warning("SugorokuUIManager: landed number " + std::to_string(number) +
                                " is not on the disk; the bus stays");
        return;
    }
    // Played numbers keep their slots, so the limit is on the landings of the whole round, not on
    // those still waiting.
    if (nQueuedCount >= MAX_MOVES_PER_ROUND) {
        Services::Log().Error("SugorokuUIManager: landing " + std::to_string(nQueuedCount + 1) + " (number " +
                              std::to_string(number) + ") is past the round's " + std::to_string(MAX_MOVES_PER_ROUND) +
                              " moves and is ignored");
        return;
    }
    // Stored before the runner is started, which ends at once if it finds nothing to play.
    nQueuedNumbers[size_t(nQueuedCount)] = number;
    ++nQueuedCount;
    // The one bus moves one move at a time; a running move picks this number up when it ends.
    if (!IsRunning(moveRunner_)) moveRunner_ = StartSequence(playQueuedMoves(), "actionMoveBus");
}

Sequence SugorokuUIManager::playQueuedMoves() {
    // The count is read again after each move, so a number that lands during a move is played by
    // this same loop.
    while (nPlayedCount < nQueuedCount) {
        const int32_t number = nQueuedNumbers[size_t(nPlayedCount)];
        ++nPlayedCount;
        co_await actionMoveBus(number);
    }
}

Sequence SugorokuUIManager::hop(Vec3 target, float seconds) {
    Tween* move = BusItem ? GetTween(*BusItem, TweenKind::Position) : nullptr;
    if (move != nullptr) {
        move->from = BusItem->localPosition;
        move->to = target;
        move->duration = seconds;
        move->Restart();
    }
    co_await Wait(seconds);
    // The bus is checked again because it was last looked at before the wait.
    if (BusItem == nullptr) co_return;
    // Whatever the frame rate, the hop ends exactly on its target.
    if (move != nullptr) move->SetEnabled(false);
    BusItem->localPosition = target;
}

Sequence SugorokuUIManager::actionMoveBus(int32_t number) {
    const int32_t steps = stepsOfNumber(number);
    const int32_t length = static_cast<int32_t>(squaresOf(nCurrentLine).size());
    if (length == 0) {
        Services::Log().Error("SugorokuUIManager: line " + std::to_string(nCurrentLine + 1) +
                              " has no squares; the move is dropped");
        co_return;
    }

    // Highlight the square the steps lead to on this line, junctions aside.
    SceneObject* target = squareAt({nCurrentLine, (nCurrentIndex + steps) % length});
    Tween* blink = target ? GetTween(*target, TweenKind::Alpha, 0) : nullptr;
    if (blink != nullptr) blink->Restart();
    co_await Wait(HIGHLIGHT_SECONDS);
    if (blink != nullptr) blink->SetEnabled(false);
    PlayTween(target, TweenKind::Alpha, 1);

    // Walk.
    for (int32_t step = 0; step < steps; ++step) {
        const int32_t next = (nCurrentIndex + 1) % length;
        if (nCurrentLine != LINE3) {
            co_await hop(squarePosition({nCurrentLine, next}), HOP_SECONDS);
            nCurrentIndex = next;
            continue;
        }
        // The innermost line goes round: below on the way out of square 0, above out of square 1.
        if (nCurrentIndex == 0 || nCurrentIndex == 1) {
            const Vec3 at = squarePosition({LINE3, next});
            const float swing = nCurrentIndex == 0 ? -LINE3_DETOUR : LINE3_DETOUR;
            co_await hop(at + Vec3{0, swing, 0}, HOP_SECONDS);
            co_await hop(at, HOP_SECONDS);
        } else {
            co_await Wait(HOP_SECONDS);
        }
        nCurrentIndex = next;
    }

    updateBetResult();

    // An "In" or "Out" square takes the bus to its other line; that square counts from the next move on.
    if (const std::optional<Square> to = junctionOf({nCurrentLine, nCurrentIndex})) {
        nCurrentLine = to->line;
        nCurrentIndex = to->index;
        co_await hop(squarePosition(*to), HOP_SECONDS);
    }

    if (stake() > 0 && nCurrentLine == LINE3 && nCurrentIndex == EGG_SQUARE && IsShown(EggsSet))
        StartSequence(checkEggWithPosition(), "checkEggWithPosition");
}

void SugorokuUIManager::updateBetResult() {
    if (const std::optional<float> share = prizeShareOf({nCurrentLine, nCurrentIndex})) {
        const int32_t prize = prizeOf(*share);
        host->addWinningsShownLater(Global::GEME_SUGOROKU, prize);
        // A newer notice replaces the one still showing, so its hide cannot cut the new one short.
        StopSequence("CheckBingoResult");
        StartSequence(CheckBingoResult(prize), "CheckBingoResult");
    }
    host->showWinnings();
}

Sequence SugorokuUIManager::checkEggWithPosition() {
    co_await Wait(EGG_CHECK_DELAY);
    if (!isBusOn({LINE3, EGG_SQUARE}) || !IsShown(EggsSet)) co_return;
    if (tweenPlaying(EggsSet, TweenKind::Position) || tweenPlaying(EggsSet, TweenKind::Alpha, 0)) co_return;
    // Taking the egg off the board is part of the award.
    awardEgg(*host, nGetEggs, EggsSet->GetComponent<Sprite>(), EggsSet);
}

Sequence SugorokuUIManager::CheckBingoResult(int32_t nGetCoin) {
    Show(BingoWinNotice);
    SetText(BingoWinCoins, nGetCoin);
    PlayTween(BingoWinNotice, TweenKind::Scale);
    co_await Wait(NOTICE_SECONDS);
    Hide(BingoWinNotice);
}

// ---- frame tick ----

int32_t SugorokuUIManager::stake() const { return host->stakeOf(Global::GEME_SUGOROKU); }

// Goes through prizeOf like the payout, so a label shows the same rounded amount that is paid.
// Squares the scene lacks are skipped.
void SugorokuUIManager::showStakePrizes() {
    for (const PrizeSquare& p : kPrizeSquares)
        if (SceneObject* square = squareAt(p.square))
            SetText(TransformUtils::GetChild<Label>(square, "Prize"), prizeOf(p.share));
}

}  // namespace eggspin
