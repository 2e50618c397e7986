/*
 * Plays a ColorBlast round on screen: landed numbers go into a buffer, and one long-running
 * sequence polls it and plays them. For each ball it runs the blast chain, brings the waiting
 * bombs back, pops matching colours until none are left, then pays emptied columns and looks for
 * bombs that could open more. The engine's grids hold the truth and the cells are redrawn from
 * them, while flying pieces are short-lived copies. Whether a column has been won is kept in the
 * visibility of its labels, which payout, eggs and hints all read, so showing or hiding those
 * labels changes the result.
 */
#include "sidegames/colorblast/ColorBlastUIManager.h"

#include <algorithm>
#include <limits>
#include <string>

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
#include "platform/World.h"
#include "sidegames/EggAward.h"
#include "sidegames/SideGameEggs.h"

namespace eggspin {
namespace {

using Engine = ColorBlastEngine;

constexpr float kStep = ColorBlastUIManager::STEP_DELAY;
// A landed number that is off the range 1..25 is kept as one that no piece carries.
constexpr int32_t kNotOnBoard = -1;

Tween* tweenOf(SceneObject* o, TweenKind kind) { return o ? GetTween(*o, kind) : nullptr; }

// Leaves the object as the tween last set it; callers restore scale or alpha themselves.
void disableTween(SceneObject* o, TweenKind kind) {
    if (Tween* t = tweenOf(o, kind)) t->SetEnabled(false);
}

// A copy's own position tween, made when the template brings none.
Tween* moveTweenOf(SceneObject* copy, float duration) {
    Tween* move = GetTween(*copy, TweenKind::Position);
    if (move == nullptr) move = AddTween(*copy, TweenKind::Position, duration);
    move->style = TweenStyle::Once;
    move->delay = 0;
    move->duration = duration;
    return move;
}

// Moves a fresh copy, in its parent's frame, from where it stands to `to`.
void startMove(SceneObject* copy, Vec3 to, float duration) {
    // The copy must already be under its final parent, since both ends of the move are in that
    // parent's local frame.
    Tween* move = moveTweenOf(copy, duration);
    move->from = copy->localPosition;
    move->to = to;
    move->Restart();
}

// Flights cross between containers, so the target's world position is converted into the frame of
// the copy's parent.
Vec3 localIn(const SceneObject* frame, const SceneObject* o) {
    return frame ? frame->InverseTransformPoint(o->WorldPosition()) : o->WorldPosition();
}

Label* labelOf(SceneObject* o) { return o ? o->GetComponent<Label>() : nullptr; }

}  // namespace

// Children are stored row by row, so cell (2, 3) is child 2 * 7 + 3 = 17. The (-1, -1) of a number
// that was not found gives nullptr, which lets callers pass a lookup result straight in.
SceneObject* ColorBlastUIManager::cellAt(int32_t row, int32_t col) const {
    if (NumberObjSet == nullptr || !Engine::ColorMap.Contains(row, col)) return nullptr;
    return NumberObjSet->child(size_t(row * Engine::COLS + col));
}

// Returns parts only where the scene object exists as well, so a non-null result means the cell
// can be drawn.
const ColorBlastUIManager::Cell* ColorBlastUIManager::partsAt(int32_t row, int32_t col) const {
    if (cellAt(row, col) == nullptr) return nullptr;
    return &cells[size_t(row * Engine::COLS + col)];
}

SceneObject* ColorBlastUIManager::holderAt(int32_t col) const {
    if (TopBombObjSet == nullptr || col < 0 || col >= Engine::COLS) return nullptr;
    return TopBombObjSet->child(size_t(col));
}

// ---- reset ----

void ColorBlastUIManager::init() {
    // Whatever the last round left running or flying ends here.
    StopAllSequences();
    // Comes after the sequences have stopped: they include the timers that destroy the copies, so
    // the copies they would have removed are cleaned up here, and no timer is left holding a
    // pointer to one.
    clearCopies();
    // A round cut short (no stake, so nobody waited for it) may have left bombs waiting.
    Engine::initBombMap();
    isFinished = false;
    initCells();
    nGetEggs = {Global::EGG_NONE, Global::EGG_NONE};
    for (size_t slot = 0; slot < EggsSet.size(); ++slot) {
        Hide(EggsSet[slot]);
        Hide(EggsBottomSet[slot]);
    }
    SetText(labelOf(AllWinObject), "");
    initOddLabels();
    refreshStakePrizes();
    Hide(AllNotic);
    Hide(BingoObj);
    Hide(BingoWinNotice);
    PlayTween(MainView, TweenKind::Alpha);
    ballBuffer.fill(0);
    // An index of -1 means no ball has landed, and 0 in the buffer marks a place still open. The
    // step sequence relies on both.
    ballBufferIndex = -1;
    processBufferIndex = 0;
    hideHolders();
    for (Label* count : holderLabels) SetText(count, "");
}

void ColorBlastUIManager::initCells() {
    // The board is dealt even when the scene has no cells, so the engine never keeps the last
    // round's colours. Dealing yields plain colours only, which makes each code a valid sprite
    // index below.
    Engine::initColorMap();
    if (NumberObjSet == nullptr) {
        Services::Log().Error("ColorBlastUIManager: no NumberObjSet");
        return;
    }
    for (int32_t row = 0; row < Engine::ROWS; ++row) {
        for (int32_t col = 0; col < Engine::COLS; ++col) {
            const Cell* cell = partsAt(row, col);
            if (cell == nullptr) continue;
            SetSprite(cell->BGSprite, Global::COLORBLAST_ITEM_SPRITE_NAME[size_t(Engine::ColorMap(row, col))]);
            Show(cell->BG);
            resetItem(row, col);
        }
    }
}

// Starts each column as unpaid: upper label shown, lower one hidden. This pair is the record of
// what has been won, so it has to be reset before a round.
void ColorBlastUIManager::initOddLabels() {
    for (int32_t col = 0; col < Engine::COLS; ++col) {
        SetText(labelOf(OddObjects[size_t(col)]), "");
        SetText(labelOf(OddBottomObjects[size_t(col)]), "");
        Show(OddObjects[size_t(col)]);
        Hide(OddBottomObjects[size_t(col)]);
    }
}

void ColorBlastUIManager::hideHolders() {
    for (int32_t col = 0; col < Engine::COLS; ++col) Hide(holderAt(col));
}

// Only shows and updates holders that have bombs; emptied ones stay visible until hideHolders is
// called.
void ColorBlastUIManager::showWaitingHolders() {
    for (int32_t col = 0; col < Engine::COLS; ++col) {
        const int32_t waiting = Engine::waitingBombCount(col);
        if (waiting <= 0) continue;
        Show(holderAt(col));
        SetText(holderLabels[size_t(col)], "x" + std::to_string(waiting));
    }
}

void ColorBlastUIManager::clearCopies() {
    const SceneObject* templates[] = {BombTemplate, bomb_effect, bomb_spec_effect, odd_effect};
    // Templates can sit in the same containers as their copies and must survive, or nothing could
    // be copied in the next round.
    auto isTemplate = [&](const SceneObject* o) {
        return std::find(std::begin(templates), std::end(templates), o) != std::end(templates);
    };
    SceneObject* containers[] = {BombTemplate ? BombTemplate->parent() : nullptr, FallingCellSet, EffectSet};
    for (SceneObject* container : containers) {
        if (container == nullptr) continue;
        for (const auto& child : container->children())
            if (!child->IsDestroyed() && !isTemplate(child.get())) world().Destroy(child.get());
    }
}

// ---- round start ----

void ColorBlastUIManager::StartGame() {
    // Numbers come before bombs, because a bomb may only replace a numbered piece. Both must be
    // done before the panel is drawn.
    Engine::initNumberMap();
    Engine::initBombs();
    updateNumberPanel();
    updateEggPart();
    initBetLbs();
    // A sequence still running from an earlier start would read the same buffer and play balls
    // twice.
    StopSequence("processPanelAction");
    StartSequence(processPanelAction(), "processPanelAction");
}

// Slot 0 always gets an egg. Slot 1 gets one for draws of 30 to 100, which is 71 of the 100
// values. Both holders of a slot show the same sprite, since the lower one is read when the egg is
// awarded.
void ColorBlastUIManager::updateEggPart() {
    auto placeEgg = [this](size_t slot) {
        const int32_t kind = decideEggfromBet(stake());
        const std::string_view sprite = Global::EGG_SPRITE_NAME[size_t(kind)];
        SetSprite(EggsSet[slot] ? EggsSet[slot]->GetComponent<Sprite>() : nullptr, sprite);
        SetSprite(EggsBottomSet[slot] ? EggsBottomSet[slot]->GetComponent<Sprite>() : nullptr, sprite);
        Show(EggsSet[slot]);
        Show(EggsBottomSet[slot]);
    };
    placeEgg(0);
    if (Services::Random().Range(1, 100) >= 30) placeEgg(1);
}

// With a stake, the lower labels get their amounts now but stay hidden until their column empties.
void ColorBlastUIManager::initBetLbs() {
    const int32_t stake = this->stake();
    refreshStakePrizes();
    for (int32_t col = 0; col < Engine::COLS; ++col) {
        SceneObject* won = OddBottomObjects[size_t(col)];
        if (stake == 0) {
            SetText(labelOf(won), "");
            Hide(won);
        } else {
            SetText(labelOf(won), Engine::columnPayout(col, stake));
        }
    }
}

int32_t ColorBlastUIManager::stake() const { return host->stakeOf(Global::GEME_COLORBLAST); }

// The prizes over the board: blank for no stake.
void ColorBlastUIManager::showStakePrizes() {
    const int32_t stake = this->stake();
    if (stake == 0) {
        SetText(labelOf(AllWinObject), "");
        for (SceneObject* label : OddObjects) SetText(labelOf(label), "");
        return;
    }
    SetText(labelOf(AllWinObject), Engine::allClearPayout(stake));
    for (int32_t col = 0; col < Engine::COLS; ++col)
        SetText(labelOf(OddObjects[size_t(col)]), Engine::columnPayout(col, stake));
}

// ---- a landed number ----

void ColorBlastUIManager::setHoledNumber(int32_t number) {
    if (ballBufferIndex + 1 >= BALL_COUNT) {
        // Eight balls make a round; a further landing has no place to go.
        Services::Log().Error("ColorBlastUIManager: landed number " + std::to_string(number) +
                              " ignored, the round already holds " + std::to_string(BALL_COUNT));
        return;
    }
    if (number < 1 || number > Engine::NUMBER_COUNT) {
        // 0 would read as "not landed yet" and stall the steps; keep the landing, on no piece.
        Services::Log().Warning("ColorBlastUIManager: landed number " + std::to_string(number) +
                                " is not a panel number, played as one not on the board");
        number = kNotOnBoard;
    }
    // Only stores the ball. The step sequence picks it up at its next poll, so balls may land
    // while an earlier one is still being played.
    ++ballBufferIndex;
    ballBuffer[size_t(ballBufferIndex)] = number;
}

// ---- the step sequence ----

Sequence ColorBlastUIManager::processPanelAction() {
    // Waits for three balls and plays them as one opening wave, then takes the rest one at a time.
    // Should a fourth ball arrive before the opening wave starts, the buffer is played singly from
    // its first entry instead. The sequence ends once all eight balls are handled and the egg
    // check has run.
    isCheckedEgg = false;
    while (true) {
        co_await Wait(POLL_SECONDS);
        if (ballBufferIndex == -1) continue;
        if (processBufferIndex >= BALL_COUNT) break;
        if (ballBuffer[size_t(processBufferIndex)] == 0) continue;

        // The landed marker: the newest of the first three, afterwards the number about to be played.
        const int32_t landed = ballBuffer[size_t(ballBufferIndex <= 2 ? ballBufferIndex : processBufferIndex)];
        const CellPos landedAt = Engine::getNumberPos(landed);
        const Cell* landedCell = partsAt(landedAt.x, landedAt.y);
        SceneObject* hit = landedCell ? landedCell->Hit : nullptr;
        // The loop passes here at each poll while it waits for more balls; the visibility test
        // keeps the marker from starting over each time.
        if (hit != nullptr && !IsShown(hit)) {
            Show(hit);
            PlayTween(hit, TweenKind::Scale);
            co_await Wait(MARKER_WAIT);
        }
        if (ballBufferIndex < 2) continue;

        std::vector<BlastHit> wave;
        if (ballBufferIndex == 2) {
            // Jumps to the third entry, so the increment after the wave leads to the fourth ball
            // and the opening three are not played again.
            processBufferIndex = 2;
            for (int32_t entry = 0; entry <= 2; ++entry) {
                const CellPos at = Engine::getNumberPos(ballBuffer[size_t(entry)]);
                wave.push_back(BlastHit{at.x, at.y, false});
            }
        } else {
            const CellPos at = Engine::getNumberPos(ballBuffer[size_t(processBufferIndex)]);
            // The piece has already gone, so there is nothing to play or pay. If this was the last
            // ball, the eggs must be settled here, because the payout step that normally does so
            // is skipped.
            if (!at.Found()) {
                ++processBufferIndex;
                if (processBufferIndex >= BALL_COUNT) awardEggsOnce();
                continue;
            }
            wave.push_back(BlastHit{at.x, at.y, false});
        }

        co_await playBlastChain(std::move(wave));
        co_await returnWaitingBombs();
        co_await playCascades();

        Engine::initBombMap();
        hideHolders();
        updateNumberPanel();
        // Has to happen before checkOddUI, which recognises the last ball by this index having
        // reached BALL_COUNT.
        ++processBufferIndex;
        co_await checkOddUI();
        if (Engine::checkAllOdds()) showAllClearNotice();
    }

    while (!isCheckedEgg) co_await NextFrame();
    co_await Wait(FINISH_WAIT);
    isFinished = true;
}

// Plays the chain in rings: the cells blasted by one wave are collected in a second list and form
// the next. The wave being played is not extended while the loop runs over it. No piece falls in
// between, so the targets keep their coordinates for the whole chain.
Sequence ColorBlastUIManager::playBlastChain(std::vector<BlastHit> wave) {
    while (!wave.empty()) {
        Engine::dropDuplicateHits(wave);
        std::vector<BlastHit> next;
        bool exploded = false;
        for (const BlastHit& entry : wave) {
            if (!Engine::ColorMap.Contains(entry.row, entry.col)) continue;
            SceneObject* cell = cellAt(entry.row, entry.col);
            const ColorBlastEngine::BlastResult result = Engine::blastEntry(entry, next);
            if (result.heldNumber != 0) {
                // A numbered piece that a blast reaches waits above its column as a bomb.
                flyBombToHolder(cell, entry.col, result.heldNumber);
                co_await Wait(kStep);
                // Packed only after the bomb has flown, and before the next entry is played, so a
                // later bomb of this column finds the top entries taken and the holder shows the
                // right count.
                Engine::arrangeBombMap();
                showWaitingHolders();
            }
            resetItem(entry.row, entry.col);
            if (const Cell* parts = partsAt(entry.row, entry.col)) Hide(parts->BG);
            if (result.code == Engine::COLOR_BLAST_BOMB_NOR) playEffect(bomb_effect, cell, BOMB_EFFECT_SECONDS);
            if (result.code == Engine::COLOR_BLAST_BOMB_SPE) playEffect(bomb_spec_effect, cell, BOMB_EFFECT_SECONDS);
            exploded = exploded || result.exploded;
        }
        co_await Wait(exploded ? BLAST_WAIT : kStep);
        updateNumberPanel();
        wave = std::move(next);
    }
}

Sequence ColorBlastUIManager::returnWaitingBombs() {
    // The waiting bombs drop into the top rows before the column closes its holes.
    Engine::reloadBombMap();
    // The fall is animated while the holes are still in the grid; after refreshNumberMap there
    // would be no distance left to measure.
    if (playFallAnimation()) co_await Wait(2 * kStep);
    Engine::refreshNumberMap();
    updateNumberPanel();
    // Flies once the board has settled, so each bomb heads for its resting cell, and before
    // BombMap is cleared, since that is where the numbers are read.
    flyWaitingBombsHome();
    co_await Wait(kStep);
    Engine::initBombMap();
    hideHolders();
    Engine::refreshNumberMap();
    updateNumberPanel();
}

// Each pass removes at least two pieces and adds no coloured one, so the loop runs out. Within a
// pass the order is fade, pop, send new bombs to the holders, pack them, then fall; new matches
// are looked for only on the settled board.
Sequence ColorBlastUIManager::playCascades() {
    while (Engine::checkSameColor()) {
        co_await Wait(kStep);

        const Grid<int32_t> popping = Engine::sameColorMap();
        for (int32_t row = 0; row < Engine::ROWS; ++row) {
            for (int32_t col = 0; col < Engine::COLS; ++col) {
                if (popping(row, col) == 0) continue;
                const Cell* cell = partsAt(row, col);
                Tween* fade = tweenOf(cell ? cell->BG : nullptr, TweenKind::Alpha);
                if (fade == nullptr) continue;
                fade->duration = POP_FADE_SECONDS;
                fade->Restart();
            }
        }
        co_await Wait(3 * kStep);

        Engine::refreshColorMap();
        updateNumberPanel();
        co_await Wait(kStep);

        // The popped pieces that carried numbers are the new bombs: they leave the board for their holders.
        for (int32_t row = 0; row < Engine::ROWS; ++row) {
            for (int32_t col = 0; col < Engine::COLS; ++col) {
                const int32_t number = Engine::BombMap(row, col);
                // New bombs still stand on the board at their own row. Bombs packed by an earlier
                // pass lie over cells that are already empty, so the colour test passes them by.
                if (number == 0 || Engine::ColorMap(row, col) != Engine::COLOR_BLAST_BOMB_NOR) continue;
                flyBombToHolder(cellAt(row, col), col, number);
                Engine::ColorMap(row, col) = Engine::COLOR_BLAST_NONE;
                Engine::NumberMap(row, col) = 0;
            }
        }
        updateNumberPanel();
        co_await Wait(kStep);

        // Packing has to wait until the loop above is through, as it would move the numbers away
        // from the rows where that loop looks for them.
        Engine::arrangeBombMap();
        updateNumberPanel();
        const bool falls = playFallAnimation();
        co_await Wait(falls ? 3 * kStep : kStep);

        Engine::refreshNumberMap();
        updateNumberPanel();
        showWaitingHolders();
    }
    // Each waiting bomb left a hole in its own column and the board has settled, so the top rows
    // it drops into are free. Without any cascade BombMap is empty and nothing is added.
    Engine::reloadBombMap();
    Engine::refreshNumberMap();
    flyWaitingBombsHome();
    co_await Wait(kStep);
}

// ---- paying the columns ----

Sequence ColorBlastUIManager::checkOddUI() {
    for (int32_t col = 0; col < Engine::COLS; ++col) {
        SceneObject* payout = OddObjects[size_t(col)];
        SceneObject* won = OddBottomObjects[size_t(col)];
        // A hidden upper label means the column was paid earlier, so each column is paid once a
        // round even though it stays empty.
        if (!Engine::isColumnEmpty(col) || !IsShown(payout)) continue;
        if (payout != nullptr && won != nullptr && EffectSet != nullptr) {
            SceneObject* copy = world().Instantiate(*payout, EffectSet, payout->WorldPosition());
            startMove(copy, localIn(EffectSet, won), LABEL_FLIGHT_SECONDS);
            StartSequence(destroyAfter(copy, LABEL_FLIGHT_SECONDS));
        }
        Hide(payout);
        co_await Wait(LABEL_FLIGHT_SECONDS);
        Show(won);
        playEffect(odd_effect, won, ODD_EFFECT_SECONDS);
    }
    // Runs after all the labels have changed, because the total and the hints below both read
    // which columns are won.
    calcBetResult();
    checkLichiUI();
    if (processBufferIndex >= BALL_COUNT) awardEggsOnce();
}

// Counts the whole total afresh from the visible labels instead of adding to the last one, so
// calling it after each ball pays nothing twice. At a stake of 100 with columns 0 and 2 won, it
// gives 150 + 50 = 200.
void ColorBlastUIManager::calcBetResult() {
    const int32_t stake = this->stake();
    int64_t result = 0;
    for (int32_t col = 0; col < Engine::COLS; ++col)
        if (IsShown(OddBottomObjects[size_t(col)])) result += Engine::columnPayout(col, stake);
    if (Engine::checkAllOdds()) result += Engine::allClearPayout(stake);
    // The all-clear prize of a huge stake alone nears the int32 range.
    host->setWinnings(Global::GEME_COLORBLAST,
                      static_cast<int32_t>(std::min<int64_t>(result, std::numeric_limits<int32_t>::max())));
}

// Reached from the payout step and from the skipping of a missing last ball. The flag is set even
// when no egg is won, since the step sequence waits for it before finishing.
void ColorBlastUIManager::awardEggsOnce() {
    if (isCheckedEgg) return;
    checkEggs();
    isCheckedEgg = true;
}

void ColorBlastUIManager::checkEggs() {
    if (stake() <= 0) return;
    // Slot 0 goes with column 0, slot 1 with column 6.
    const std::array<int32_t, 2> columns = {0, Engine::COLS - 1};
    for (size_t slot = 0; slot < columns.size(); ++slot) {
        SceneObject* bottom = EggsBottomSet[slot];
        // An egg needs its edge column won and its own holder visible; slot 1 stays hidden in
        // rounds where no second egg was placed.
        if (!IsShown(OddBottomObjects[size_t(columns[slot])]) || !IsShown(bottom)) continue;
        awardEgg(*host, nGetEggs, bottom->GetComponent<Sprite>(), EggsSet[slot]);
    }
}

// Tries each bomb on a copy of the board and marks those whose chain would empty a column not yet
// won. One that would clear the whole board gets the other mark instead. The marks last until the
// next redraw, as resetItem hides them.
void ColorBlastUIManager::checkLichiUI() {
    for (int32_t row = 0; row < Engine::ROWS; ++row) {
        for (int32_t col = 0; col < Engine::COLS; ++col) {
            if (!Engine::isBomb(Engine::ColorMap(row, col))) continue;
            const Grid<int32_t> after = Engine::simulateBlast(row, col);
            const Cell* cell = partsAt(row, col);
            if (cell == nullptr) continue;
            bool opensColumn = false;
            for (int32_t c = 0; c < Engine::COLS; ++c)
                if (Engine::isColumnEmpty(after, c) && !IsShown(OddBottomObjects[size_t(c)])) opensColumn = true;
            SceneObject* reach = cell->Lichi;
            if (opensColumn) {
                Show(reach);
                PlayTween(reach, TweenKind::Fill);
            }
            if (Engine::checkAllOdds(after)) {
                SceneObject* all = cell->All;
                Hide(reach);
                Show(all);
                PlayTween(all, TweenKind::Fill);
            }
        }
    }
}

// Follows the payout of the ball that emptied the board. An empty board carries no numbers, so
// later balls are skipped and the notice is not raised again.
void ColorBlastUIManager::showAllClearNotice() {
    Show(AllNotic);
    PlayTween(AllNotic, TweenKind::Scale, 0);
    PlayTween(AllNotic, TweenKind::Scale, 1);
}

// ---- drawing ----

void ColorBlastUIManager::resetItem(int32_t row, int32_t col) {
    // Brings a cell back to a neutral look but leaves the visibility of its background to the
    // caller. Tweens are switched off before scale and alpha are restored, or a running one would
    // overwrite the values. Restoring alpha also undoes the fade of a popped piece, whose cell is
    // used again.
    SceneObject* cell = cellAt(row, col);
    if (cell == nullptr) return;
    const Cell& parts = cells[size_t(row * Engine::COLS + col)];
    for (SceneObject* part : {parts.Number, parts.Hit, parts.Lichi, parts.All, parts.bombeff}) Hide(part);
    SceneObject* bg = parts.BG;
    disableTween(bg, TweenKind::Scale);
    disableTween(bg, TweenKind::Alpha);
    if (bg != nullptr) {
        bg->localScale = Vec3::One();
        bg->alpha = 1;
    }
    cell->localScale = Vec3::One();
}

// Rebuilds each cell from the engine's grids, so it must follow any step whose result should be
// seen. It also hides landed markers and bomb hints and restarts the bombs' pulse.
void ColorBlastUIManager::updateNumberPanel() {
    for (int32_t row = 0; row < Engine::ROWS; ++row) {
        for (int32_t col = 0; col < Engine::COLS; ++col) {
            const Cell* cell = partsAt(row, col);
            if (cell == nullptr) continue;
            resetItem(row, col);
            SceneObject* bg = cell->BG;
            const int32_t code = Engine::ColorMap(row, col);
            if (code == Engine::COLOR_BLAST_NONE) {
                Hide(bg);
            } else if (code < 0 || code >= int32_t(Global::COLORBLAST_ITEM_SPRITE_NAME.size())) {
                Services::Log().Warning("ColorBlastUIManager: cell (" + std::to_string(row) + ", " +
                                        std::to_string(col) + ") holds unknown code " + std::to_string(code));
                Hide(bg);
            } else {
                Show(bg);
                SetSprite(cell->BGSprite, Global::COLORBLAST_ITEM_SPRITE_NAME[size_t(code)]);
                if (Engine::isBomb(code)) PlayTween(bg, TweenKind::Scale);
                if (code == Engine::COLOR_BLAST_BOMB_SPE) Show(cell->bombeff);
            }
            const int32_t number = Engine::NumberMap(row, col);
            if (number >= 1 && number <= Engine::NUMBER_COUNT) {
                Show(cell->Number);
                SetText(cell->NumberLabel, number);
            }
        }
    }
}

// Moves copies only and leaves the grids alone, so the caller still has to run refreshNumberMap.
// The result tells it whether to allow time for a fall, and is true even where a cell is missing
// from the scene.
bool ColorBlastUIManager::playFallAnimation() {
    bool anyFalls = false;
    for (int32_t row = 0; row < Engine::ROWS; ++row) {
        for (int32_t col = 0; col < Engine::COLS; ++col) {
            if (Engine::ColorMap(row, col) == Engine::COLOR_BLAST_NONE) continue;
            const int32_t holes = Engine::DownNumberWeight(row, col);
            if (holes <= 0) continue;
            anyFalls = true;
            SceneObject* cell = cellAt(row, col);
            if (cell == nullptr) continue;
            if (FallingCellSet != nullptr) {
                // Copied before the original is blanked, so the copy keeps its look. A piece above
                // two holes moves down two row pitches in 2 * kStep. The copy lives longer than
                // the move and covers the cell until the settled board is redrawn.
                SceneObject* copy = world().Instantiate(*cell, FallingCellSet, cell->WorldPosition());
                startMove(copy, copy->localPosition - Vec3{0, ROW_PITCH * float(holes), 0}, 2 * kStep);
                StartSequence(destroyAfter(copy, 3 * kStep + 0.1f));
            }
            resetItem(row, col);
            Hide(cells[size_t(row * Engine::COLS + col)].BG);
        }
    }
    return anyFalls;
}

// ---- flying copies and effects ----

void ColorBlastUIManager::flyBomb(SceneObject* from, SceneObject* to, int32_t number) {
    SceneObject* container = BombTemplate ? BombTemplate->parent() : nullptr;
    // A missing end simply means no flight; the board does not depend on it, as the grids are
    // changed by the callers.
    if (from == nullptr || to == nullptr || container == nullptr) return;
    SceneObject* copy = world().Instantiate(*BombTemplate, container, from->WorldPosition());
    SetText(TransformUtils::GetChild<Label>(copy, "Number"), number);
    startMove(copy, localIn(container, to), kStep);
    StartSequence(destroyAfter(copy, kStep + 0.05f));
}

void ColorBlastUIManager::flyBombToHolder(SceneObject* cell, int32_t col, int32_t number) {
    flyBomb(cell, holderAt(col), number);
}

// Looks each number up on the board, so the bombs must have been put back with reloadBombMap and
// have fallen first. BombMap must still hold them, because it tells which column's holder they
// leave from.
void ColorBlastUIManager::flyWaitingBombsHome() {
    for (int32_t col = 0; col < Engine::COLS; ++col) {
        for (int32_t row = 0; row < Engine::ROWS; ++row) {
            const int32_t number = Engine::BombMap(row, col);
            if (number == 0) continue;
            const CellPos home = Engine::getNumberPos(number);
            flyBomb(holderAt(col), cellAt(home.x, home.y), number);
        }
    }
}

void ColorBlastUIManager::playEffect(SceneObject* effectTemplate, SceneObject* at, float lifetime) {
    if (effectTemplate == nullptr || at == nullptr || EffectSet == nullptr) return;
    // Instantiate keeps the template's rotation and scale.
    SceneObject* copy = world().Instantiate(*effectTemplate, EffectSet, at->WorldPosition());
    if (auto* particles = copy->GetComponent<ParticleSystem>()) particles->Play();
    StartSequence(destroyAfter(copy, lifetime));
}

// Keeps a bare pointer through the wait, so anything else that destroys the copy must stop this
// sequence first, as init does.
Sequence ColorBlastUIManager::destroyAfter(SceneObject* copy, float seconds) {
    co_await Wait(seconds);
    world().Destroy(copy);
}

}  // namespace eggspin
