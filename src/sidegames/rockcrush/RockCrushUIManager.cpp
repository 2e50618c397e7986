/*
 * Runs the bulldozer's trips over the field that RockCrushEngine keeps in NumberMap, and draws
 * that field into the scene's cells. Landed numbers queue up in ballBuffer; the endless sequence
 * begun by StartGame takes them one by one, drives two straight legs to the rock and empties each
 * cell on the way. Only after a trip does the field fall and get redrawn. The digging learns what
 * a cell holds from the parts shown there, not from the map, so updateNumberPanel must have drawn
 * the field before a trip begins.
 */
#include "sidegames/rockcrush/RockCrushUIManager.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/SideGameHost.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "sidegames/EggAward.h"
#include "sidegames/SideGameEggs.h"
#include "sidegames/rockcrush/RockCrushEngine.h"

namespace eggspin {
namespace {

using E = RockCrushEngine;

// Starting and stopping go through this one name, so that a stop hits the running trip loop.
constexpr const char* kTripSequence = "processBuldozelAction";

// Gives -1, 0 or 1: the step towards a target along one axis, 0 when already level with it.
int32_t sign(int32_t v) { return (v > 0) - (v < 0); }

// The coins a coin's label shows; 0 when it shows none.
int32_t coinsShownBy(const Label* label) {
    // An empty label is the normal state without a stake, so it counts as 0 with no warning.
    if (label == nullptr || label->text.empty()) return 0;
    int32_t coins = 0;
    const std::string& text = label->text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    // from_chars stops at the first character that is no digit, so "12x" would pass as 12 without
    // the check that the whole text was read.
    if (error != std::errc() || end != text.data() + text.size()) {
        Services::Log().Warning("RockCrush: a coin shows \"" + text + "\", which is no prize; nothing added");
        return 0;
    }
    return coins;
}

void playParticles(SceneObject* effect) {
    if (effect == nullptr) return;
    std::vector<ParticleSystem*> systems;
    effect->GetComponentsInChildren(systems);
    for (ParticleSystem* p : systems) p->Play();
}

void stopParticles(SceneObject* effect) {
    if (effect == nullptr) return;
    std::vector<ParticleSystem*> systems;
    effect->GetComponentsInChildren(systems);
    for (ParticleSystem* p : systems) p->Stop();
}

// Where an object that is a sibling of `anchor`'s parent stands when it is over `anchor`.
Vec3 positionOver(const SceneObject* anchor) {
    if (anchor == nullptr) return {};
    const SceneObject* parent = anchor->parent();
    // Adds just one level of parent offset: a cell at (64, 0) in a set at (10, 5) gives (74, 5).
    // Scale and rotation of the parent are not taken into account.
    return anchor->localPosition + (parent != nullptr ? parent->localPosition : Vec3{});
}

}  // namespace

// Left is the unrotated pose. Right turns about the y axis instead of z, which mirrors the
// bulldozer rather than standing it on its head.
Vec3 RockCrushUIManager::HeadingRotation(Heading h) {
    switch (h) {
        case Heading::Right:
            return {0, -180, 0};
        case Heading::Up:
            return {0, 0, -90};
        case Heading::Down:
            return {0, 0, 90};
        case Heading::Left:
            break;
    }
    return {0, 0, 0};
}

// Fractions are cut off, not rounded: a stake of 25 gives 2 for each of the first two coins, 5 for
// the third and 10 for the last. A code that is no coin gives 0.
int32_t RockCrushUIManager::prizeOfCoin(int32_t code) const {
    const float stake = static_cast<float>(this->stake());
    switch (code) {
        case E::CODE_COIN_FIRST:
        case E::CODE_COIN_FIRST + 1:
            return static_cast<int32_t>(stake * 0.1f);
        case E::CODE_COIN_FIRST + 2:
            return static_cast<int32_t>(stake * 0.2f);
        case E::CODE_COIN_LAST:
            return static_cast<int32_t>(stake * 0.4f);
        default:
            return 0;
    }
}

// Cells lie row by row, so (2, 3) is index 15. Off the field the answer is nullptr, which callers
// use as their edge check.
SceneObject* RockCrushUIManager::cellAt(int32_t row, int32_t col) const {
    if (row < 0 || row >= ROWS || col < 0 || col >= COLS) return nullptr;
    return NumberObjSet[size_t(row * COLS + col)];
}

const RockCrushUIManager::Cell* RockCrushUIManager::partsAt(int32_t row, int32_t col) const {
    if (cellAt(row, col) == nullptr) return nullptr;
    return &cells[size_t(row * COLS + col)];
}

bool RockCrushUIManager::isCheckEmptyAll() const {
    for (int32_t code : E::NumberMap.Cells())
        if (code != E::CODE_EMPTY) return false;
    return true;
}

// ---- reset ----

void RockCrushUIManager::init() {
    // A trip cut short by the reset must not go on over the new field.
    StopSequence(kTripSequence);
    nGetEggs = {Global::EGG_NONE, Global::EGG_NONE};
    // Must be set before the panel is drawn, because the egg's sprite is picked with this level as
    // index.
    nShowEggLevel = decideEggfromBet(stake());
    E::initNumberMap();
    updateNumberPanel();
    parkBuldozel();
    Hide(BingoObj);
    Hide(BingoWinNotice);
    isPresent = false;
    nBingoCoin = 0;
    hideHRocket();
    hideVRocket();
    PlayTween(MainView, TweenKind::Alpha);
    // The zeros matter: the trip loop takes a 0 in the buffer as "not landed yet". Buffer and both
    // indexes must be reset together.
    ballBuffer.fill(0);
    ballBufferIndex = -1;
    processBufferIndex = 0;
    isRocket = isBomb = false;
}

void RockCrushUIManager::parkBuldozel() {
    // In a CellPos, x is the row and y the column. Position and heading are set even when there is
    // no bulldozer object, as the trip logic runs on them.
    nBuldozelRow = E::START_CELL.x;
    nBuldozelCol = E::START_CELL.y;
    turnBuldozel(Heading::Left);
    if (Buldozel == nullptr) return;
    // A hop still under way would carry the bulldozer off its start cell.
    if (Tween* move = GetTween(*Buldozel, TweenKind::Position)) move->SetEnabled(false);
    Buldozel->localPosition = positionOver(cellAt(nBuldozelRow, nBuldozelCol));
}

void RockCrushUIManager::turnBuldozel(Heading to) {
    heading = to;
    if (Buldozel != nullptr) Buldozel->localEulerAngles = HeadingRotation(to);
}

int32_t RockCrushUIManager::stake() const { return host->stakeOf(Global::GEME_ROCKCRUSH); }

// The all-items prize.
void RockCrushUIManager::showStakePrizes() { SetText(BetBonusLb, stake() * 5); }

// ---- round start ----

void RockCrushUIManager::StartGame() {
    nShowEggLevel = decideEggfromBet(stake());
    refreshStakePrizes();
    // Counts the items dug in this round towards the all-items prize.
    nGetItemCnt = 0;
    // Coins are paid by what their labels show, so the field has to be drawn again with the stake
    // the round starts with.
    updateNumberPanel();
    StopSequence(kTripSequence);  // one bulldozer, one trip sequence
    StartSequence(processBuldozelAction(), kTripSequence);
}

// ---- a landed number ----

void RockCrushUIManager::setHoledNumber(int32_t number) {
    if (number < 1 || number > E::CODE_ROCK_LAST) {
        // A 0 would stall the queue for good; no rock carries anything else.
        Services::Log().Warning("RockCrush: landed number " + std::to_string(number) + " ignored, rocks are 1..25");
        return;
    }
    // The index starts at -1, so index + 1 is both the count of numbers so far and the next free
    // slot.
    if (ballBufferIndex + 1 >= BALL_BUFFER_SIZE) {
        Services::Log().Warning("RockCrush: landed number " + std::to_string(number) +
                                " ignored, the round already has eight");
        return;
    }
    ballBufferIndex += 1;
    ballBuffer[size_t(ballBufferIndex)] = number;
}

// ---- drawing the field ----

void RockCrushUIManager::updateNumberPanel() {
    const int32_t stake = this->stake();
    for (int32_t index = 0; index < CELL_COUNT; ++index) {
        SceneObject* cell = NumberObjSet[size_t(index)];
        if (cell == nullptr) continue;
        const Cell& parts = cells[size_t(index)];
        const int32_t code = E::NumberMap(index / COLS, index % COLS);
        Show(cell);
        Show(parts.BG);
        // All item parts are hidden first, so that just the one matching the code ends up shown.
        // removeItem relies on this when it asks which part is visible.
        Hide(parts.Number);
        Hide(parts.Bomb);
        Hide(parts.Coin);
        Hide(parts.Rocket);
        Hide(parts.Egg);
        Hide(parts.Present);
        if (code == E::CODE_EMPTY) {
            Hide(parts.BG);
        } else if (E::isRock(code)) {
            SetText(parts.NumberLabel, code);
            Show(parts.Number);
        } else if (code == E::CODE_EGG) {
            SetSprite(parts.EggSprite, Global::EGG_SPRITE_NAME[size_t(nShowEggLevel)]);
            Show(parts.Egg);
        } else if (code == E::CODE_PRESENT) {
            Show(parts.Present);
        } else if (E::isCoin(code)) {
            Show(parts.Coin);
            // The coin itself stays visible without a stake, but its empty label makes it worth 0
            // when dug.
            if (stake != 0)
                SetText(parts.CoinLabel, prizeOfCoin(code));
            else
                SetText(parts.CoinLabel, "");
        } else if (E::isBomb(code)) {
            Show(parts.Bomb);
        } else if (E::isRocket(code)) {
            // The angle is more than looks: removeItem reads it back to decide between row and
            // column, since the map's code is already gone by then.
            if (parts.Rocket != nullptr)
                parts.Rocket->localEulerAngles = {0, 0, code == E::CODE_ROCKET_ROW ? 90.0f : 0.0f};
            Show(parts.Rocket);
        }
    }
}

// ---- the trips ----

bool RockCrushUIManager::checkMoveDirection(int32_t row, int32_t col) const {
    // Counts the filled cells on both L-shaped ways to the target, leaving out the bulldozer's own
    // cell. From (0, 5) to (2, 3), rows first passes (1, 5), (2, 5), (2, 4), (2, 3) and columns
    // first (0, 4), (0, 3), (1, 3), (2, 3). A tie goes to rows first.
    const int32_t rowStep = sign(row - nBuldozelRow);
    const int32_t colStep = sign(col - nBuldozelCol);
    auto filled = [](int32_t r, int32_t c) { return E::NumberMap.Contains(r, c) && E::NumberMap(r, c) != 0; };
    int32_t rowsFirst = 0;
    // The step is taken inside the call, so the cell entered is counted, not the one left. When
    // the rows are equal the loop does not run, so a step of 0 cannot hang it.
    for (int32_t r = nBuldozelRow; r != row;) rowsFirst += filled(r += rowStep, nBuldozelCol);
    for (int32_t c = nBuldozelCol; c != col;) rowsFirst += filled(row, c += colStep);
    int32_t colsFirst = 0;
    for (int32_t c = nBuldozelCol; c != col;) colsFirst += filled(nBuldozelRow, c += colStep);
    for (int32_t r = nBuldozelRow; r != row;) colsFirst += filled(r += rowStep, col);
    return rowsFirst >= colsFirst;
}

// The heading has the last word over the counted cells: Up or Down gives rows first, Left or Right
// columns first. After parkBuldozel the heading is Left, so the first trip tries the columns
// first.
bool RockCrushUIManager::isRowsFirst(int32_t row, int32_t col) const {
    bool rowsFirst = checkMoveDirection(row, col);
    // The bulldozer carries on along the axis it faces.
    switch (heading) {
        case Heading::Up:
        case Heading::Down:
            rowsFirst = true;
            break;
        case Heading::Left:
        case Heading::Right:
            rowsFirst = false;
            break;
    }
    return rowsFirst;
}

Sequence RockCrushUIManager::processBuldozelAction() {
    for (;;) {
        // Stands at the top so that each pass gives up control, also those that end in continue;
        // without it an empty queue would spin forever. The loop has no exit of its own and ends
        // through StopSequence.
        co_await Wait(POLL_SECONDS);
        // Idles while nothing has landed, when the whole buffer is used up, or when the next slot
        // is still 0. The bound is tested before the array is read.
        if (ballBufferIndex == -1 || processBufferIndex > BALL_BUFFER_SIZE - 1 ||
            ballBuffer[size_t(processBufferIndex)] == 0)
            continue;

        nBingoCoin = 0;
        // Looked up only now, because earlier trips may have let the rock fall to another row.
        const CellPos target = E::getNumberPos(ballBuffer[size_t(processBufferIndex)]);
        if (!target.Found()) {
            // Already dug out by an earlier trip, a rocket or a bomb.
            processBufferIndex += 1;
            continue;
        }

        // Order, directions and lengths are fixed before the first leg, since driving changes the
        // bulldozer's position and heading. From (0, 5) to (2, 3) this gives row step 1 for 2
        // cells and column step -1 for 2 cells.
        const bool rowsFirst = isRowsFirst(target.x, target.y);
        const int32_t rowStep = sign(target.x - nBuldozelRow);
        const int32_t colStep = sign(target.y - nBuldozelCol);
        const int32_t rowCells = (target.x - nBuldozelRow) * rowStep;
        const int32_t colCells = (target.y - nBuldozelCol) * colStep;

        co_await blinkTarget(cellAt(target.x, target.y));
        if (rowsFirst) {
            co_await driveLeg(true, rowStep, rowCells);
            co_await driveLeg(false, colStep, colCells);
        } else {
            co_await driveLeg(false, colStep, colCells);
            co_await driveLeg(true, rowStep, rowCells);
        }

        // Holds the fall back while a bomb or rocket set off on this trip plays out. Clearing the
        // flags afterwards keeps the next trip from waiting for the same blast.
        if (isRocket || isBomb) co_await Wait(BLAST_WAIT_SECONDS);
        isRocket = isBomb = false;
        // The field falls only once both legs are done; a fall in mid-trip could move the target
        // away from the cell being driven to.
        E::refreshNumberMap(nBuldozelRow, nBuldozelCol);
        updateNumberPanel();
        // All coins of one trip are paid as one sum. The host is told to show it later, and
        // CheckBingoResult has it shown when the notice closes.
        if (nBingoCoin > 0) {
            host->addWinningsShownLater(Global::GEME_ROCKCRUSH, nBingoCoin);
            StartSequence(CheckBingoResult(nBingoCoin), "CheckBingoResult");
            co_await Wait(COIN_WAIT_SECONDS);
        }
        processBufferIndex += 1;
    }
}

Sequence RockCrushUIManager::blinkTarget(SceneObject* cell) {
    Tween* blink = cell != nullptr ? GetTween(*cell, TweenKind::Alpha) : nullptr;
    if (blink != nullptr) {
        blink->SetFromTo(1.0f, 0.5f);
        blink->duration = BLINK_SECONDS;
        blink->Restart();
    }
    // The hold applies even without a tween, so the trip keeps its pace.
    co_await Wait(BLINK_HOLD_SECONDS);
    if (blink != nullptr) {
        // Full alpha at both ends replaces the 0.5 of the blink before the tween is switched off.
        blink->SetFromTo(1.0f, 1.0f);
        blink->duration = BLINK_SECONDS;
        blink->Restart();
        blink->SetEnabled(false);
    }
}

Sequence RockCrushUIManager::driveLeg(bool alongRows, int32_t direction, int32_t steps) {
    // An empty leg returns before turning, so the bulldozer keeps the heading that decides the
    // order of the next trip's legs.
    if (direction == 0) co_return;
    if (alongRows)
        turnBuldozel(direction < 0 ? Heading::Up : Heading::Down);
    else
        turnBuldozel(direction < 0 ? Heading::Left : Heading::Right);
    for (int32_t i = 0; i < steps; ++i) {
        const int32_t nextRow = nBuldozelRow + (alongRows ? direction : 0);
        const int32_t nextCol = nBuldozelCol + (alongRows ? 0 : direction);
        // The position changes and the cell is dug only after the hop has ended, so nothing
        // vanishes ahead of the bulldozer.
        co_await hopTo(nextRow, nextCol);
        nBuldozelRow = nextRow;
        nBuldozelCol = nextCol;
        removeItem(nBuldozelRow, nBuldozelCol, false);
    }
}

// Moves by tween, or jumps when there is none. Either way it waits the full hop time, which is
// also the tween's duration.
Sequence RockCrushUIManager::hopTo(int32_t row, int32_t col) {
    const Vec3 to = positionOver(cellAt(row, col));
    Tween* move = Buldozel != nullptr ? GetTween(*Buldozel, TweenKind::Position) : nullptr;
    if (move != nullptr) {
        move->from = Buldozel->localPosition;
        move->to = to;
        move->duration = HOP_SECONDS;
        move->Restart();
    } else if (Buldozel != nullptr) {
        Buldozel->localPosition = to;
    }
    co_await Wait(HOP_SECONDS);
}

// ---- digging ----

void RockCrushUIManager::removeItem(int32_t row, int32_t col, bool isSpecial) {
    // Ends the spread of a blast at the field's edge: a bomb in row 0 also asks for row -1 and
    // gets nullptr here.
    const Cell* cell = partsAt(row, col);
    if (cell == nullptr) return;
    E::NumberMap(row, col) = E::CODE_EMPTY;
    if (isSpecial) {
        // The flying rocket passes over the row or column before its cells go.
        StartSequence(hideNumberObject(cell), "hideNumberObject");
    } else {
        Hide(cell->BG);
        Hide(cell->Number);
    }
    const int32_t stake = this->stake();

    if (SceneObject* bomb = cell->Bomb; IsShown(bomb)) {
        isBomb = true;
        // Hidden before the neighbours are dug. Two bombs side by side would otherwise set each
        // other off without end.
        Hide(bomb);
        if (SceneObject* effect = cell->Effect) {
            std::vector<ParticleSystem*> systems;
            effect->GetComponentsInChildren(systems);
            for (ParticleSystem* p : systems)
                if (p->startSize >= 1.0f) p->startSize *= BLAST_SIZE_FACTOR;
            playParticles(effect);
        }
        // The blast takes the four straight neighbours, not the diagonal ones. Their items take
        // effect too, so a bomb can collect coins or launch a rocket.
        removeItem(row - 1, col, false);
        removeItem(row + 1, col, false);
        removeItem(row, col - 1, false);
        removeItem(row, col + 1, false);
        processGetAllItems();
    }

    if (SceneObject* coin = cell->Coin; IsShown(coin)) {
        Hide(coin);
        // Read from the label because the map's cell is already empty. The coin was hidden just
        // before, so a second visit adds nothing.
        nBingoCoin += coinsShownBy(cell->CoinLabel);
        processGetAllItems();
    }

    if (SceneObject* rocket = cell->Rocket; IsShown(rocket)) {
        processGetAllItems();
        isRocket = true;
        Hide(rocket);
        // A turned rocket clears its row, an unturned one its column. The walk also crosses the
        // rocket's own cell, which is harmless because the rocket is already hidden.
        if (rocket->localEulerAngles.z != 0.0f) {
            fireRocket(HRocket, HRocketPos[size_t(row)], HROCKET_FLIGHT);
            for (int32_t c = 0; c < COLS; ++c) removeItem(row, c, true);
        } else {
            fireRocket(VRocket, VRocketPos[size_t(col)], VROCKET_FLIGHT);
            for (int32_t r = 0; r < ROWS; ++r) removeItem(r, col, true);
        }
    }

    if (SceneObject* egg = cell->Egg; IsShown(egg)) {
        processGetAllItems();
        Hide(egg);
        // Without a stake the egg still counts as a dug item but is not awarded; the present below
        // follows the same rule.
        if (stake > 0) awardEgg(*host, nGetEggs, cell->EggSprite, egg);
    }

    if (SceneObject* present = cell->Present; IsShown(present)) {
        processGetAllItems();
        Hide(present);
        if (stake > 0) isPresent = true;
    }
}

Sequence RockCrushUIManager::hideNumberObject(const Cell* cell) {
    co_await Wait(SPECIAL_HIDE_SECONDS);
    Hide(cell->BG);
    Hide(cell->Number);
}

// Called once for each item dug, never for a plain rock. The test for equality pays the prize a
// single time, even if the count were to go on rising. A stake of 20 pays 100, the same amount
// showStakePrizes displays.
void RockCrushUIManager::processGetAllItems() {
    nGetItemCnt += 1;
    if (nGetItemCnt != ITEM_COUNT) return;
    host->addWinnings(Global::GEME_ROCKCRUSH, stake() * 5);
}

// ---- rockets ----

void RockCrushUIManager::fireRocket(SceneObject* rocket, SceneObject* anchor, Vec3 flight) {
    // The flight is an offset from the anchor, not an end point. Without a tween the rocket is put
    // straight at the end of its flight.
    if (rocket == nullptr) return;
    Show(rocket);
    playParticles(rocket->Find("Effect"));
    const Vec3 start = positionOver(anchor);
    if (Tween* fly = GetTween(*rocket, TweenKind::Position)) {
        fly->from = start;
        fly->to = start + flight;
        fly->Restart();
    } else {
        rocket->localPosition = start + flight;
    }
    StartSequence(hideRocketAfterFlight(rocket), "hideRocketAfterFlight");
}

// The rocket must not be null; fireRocket has checked that before starting this.
Sequence RockCrushUIManager::hideRocketAfterFlight(SceneObject* rocket) {
    // A rocket that has flown off the field is put away until the next one fires.
    Tween* fly = GetTween(*rocket, TweenKind::Position);
    // Gives the restarted tween a frame before it is asked whether it still plays. With no tween
    // the wait after it ends at once.
    co_await NextFrame();
    co_await Until([fly] { return fly == nullptr || !fly->IsPlaying(); });
    hideRocket(rocket);
}

// Also called at a reset, whether or not the rocket has been fired.
void RockCrushUIManager::hideRocket(SceneObject* rocket) {
    if (rocket == nullptr) return;
    Hide(rocket);
    stopParticles(rocket->Find("Effect"));
}

void RockCrushUIManager::hideHRocket() { hideRocket(HRocket); }

void RockCrushUIManager::hideVRocket() { hideRocket(VRocket); }

// ---- coin notice ----

Sequence RockCrushUIManager::CheckBingoResult(int32_t coins) {
    // Runs beside the trip loop and works on its own copy of the sum, as nBingoCoin goes back to 0
    // when the next number is taken up.
    Show(BingoWinNotice);
    SetText(BingoWinCoins, coins);
    PlayTween(BingoWinNotice, TweenKind::Scale);
    co_await Wait(NOTICE_SECONDS);
    Hide(BingoWinNotice);
    host->showWinnings();
}

}  // namespace eggspin
