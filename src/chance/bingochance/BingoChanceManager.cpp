/*
 * Runs the bingo card on screen, from the deal to the payout. Landed balls are marked in the
 * engine, which supplies the statuses that the cells are redrawn from and the lines just
 * completed. Those lines are shown and added to totalLines by a timed sequence, so the total lags
 * the ball by 1.2 s. That total picks the prize or the jackpot, and the end of the game waits long
 * enough for it to be up to date. init must run before each game to clear what the last one left.
 */
#include "chance/bingochance/BingoChanceManager.h"

#include <string>
#include <vector>

#include "chance/bingochance/BingoChanceEngine.h"
#include "core/Caption.h"
#include "core/ChanceHost.h"
#include "core/Global.h"
#include "core/MainGameManager.h"
#include "core/ShownNumber.h"
#include "core/TransformUtils.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Tween.h"

namespace eggspin {
namespace {

constexpr int32_t kCardWidth = BingoChanceEngine::SIZE;

}  // namespace

// The index is the number of lines, so even a game with no line pays 10 coins and seven lines pay
// 300.
BingoChanceManager::BingoChanceManager() : lineValues{10, 20, 30, 40, 50, 100, 200, 300, 0} {}

int32_t BingoChanceManager::prizeOfLines(int32_t lines) const {
    // The range is tested before the count is used as an index; 8 is in range and gives 0.
    if (lines < 0 || lines >= static_cast<int32_t>(lineValues.size())) return 0;
    return lineValues[size_t(lines)];
}

// ---- a new game ----

void BingoChanceManager::init() {
    HideAllLines();
    Hide(BingoMark);
    Hide(JackpotNotice);
    // A notice cut short when the last game handed over must not greet the next one.
    Hide(BingoWinNotice);
    Hide(StartTextSprite);
    initNumberMap();
    totalLines = 0;
    SetText(BallCntLabel, "0");
    // Update changes this text to 30 once extra balls are launched, so each game has to set it
    // back.
    SetText(BallTagetLabel, "/ 25 balls");
    StartSequence(startAction(), "startAction");
}

void BingoChanceManager::HideAllLines() {
    for (SceneObject* line : HLines) Hide(line);
    for (SceneObject* line : VLines) Hide(line);
    Hide(HVLine);
    Hide(VHLine);
}

void BingoChanceManager::initNumberMap() {
    // The engine is dealt and reset even when the scene has no cells, so its card is fresh in
    // either case.
    engine.initNumberMap();
    engine.initBallInMap();
    engine.initStatusMap();
    if (NumberObjSet == nullptr) {
        Services::Log().Error("BingoChanceManager: no NumberObjSet");
        return;
    }
    for (int32_t i = 0; i < CARD_CELLS; ++i) {
        if (NumberObjSet->child(size_t(i)) == nullptr) continue;
        const Cell& cell = cells[size_t(i)];
        SceneObject* number = cell.Number;
        if (i == CENTRE_CELL) {
            Hide(number);
            Hide(cell.Mark);
            Show(cell.Star);
            continue;
        }
        // Child i is read row by row: i = 5 gives row 1, column 2.
        const int32_t value = engine.NumberMap(i / kCardWidth, i % kCardWidth);
        // The label is more than display: updateNumberPanel reads the number back from it to find
        // the cell's status, so it must be set before that call.
        SetText(cell.NumberLabel, value);
        Show(number);
        Hide(cell.Mark);
        Hide(cell.Star);
        // The disk shows which numbers are on the card.
        host->colorPanel(value, Global::NUMBER_3DPANEL_BLUE);
    }
    updateNumberPanel();
}

void BingoChanceManager::updateNumberPanel() {
    if (NumberObjSet == nullptr) return;
    for (int32_t i = 0; i < CARD_CELLS; ++i) {
        // The centre shows its star from the deal on and has no number to look up.
        if (i == CENTRE_CELL) continue;
        if (NumberObjSet->child(size_t(i)) == nullptr) continue;
        const Cell& cell = cells[size_t(i)];
        SceneObject* number = cell.Number;
        SceneObject* mark = cell.Mark;
        SceneObject* star = cell.Star;
        const int32_t status = engine.getNumberStatus(numberShownBy(cell.NumberLabel));
        switch (status) {
            case BingoChanceEngine::STATUS_BALLIN: {
                // Read before Show, so the tweens play only when the cell becomes marked and not
                // again at each later ball.
                const bool starWasHidden = !IsShown(star);
                Hide(number);
                Hide(mark);
                Show(star);
                if (starWasHidden) {
                    PlayTween(star, TweenKind::Alpha);
                    PlayTween(star, TweenKind::Scale);
                }
                break;
            }
            case BingoChanceEngine::STATUS_CANDIDATE: {
                // As with the star, a cell that stays a reach does not replay its tweens.
                const bool markWasHidden = !IsShown(mark);
                Show(number);
                Show(mark);
                Hide(star);
                if (markWasHidden) {
                    PlayTween(mark, TweenKind::Position);
                    PlayTween(mark, TweenKind::Scale);
                }
                break;
            }
            default:
                Show(number);
                Hide(mark);
                Hide(star);
                break;
        }
    }
}

// The first balls leave 4.2 s after init: 3.0 s of waiting, then 1.2 s of the start caption.
Sequence BingoChanceManager::startAction() {
    co_await Wait(3.0f);
    playBingoChanceStartSnd();
    PlayCaption(StartTextSprite);
    co_await Wait(1.2f);
    Hide(StartTextSprite);
    host->launchChanceBalls(Global::GEME_BINGOCHANCE);
}

void BingoChanceManager::playBingoChanceStartSnd() { host->playChanceSound(ChanceHost::ChanceSound::BingoChanceStart); }

// ---- a landed ball ----

void BingoChanceManager::onHoledBall(int32_t number) {
    // A card number already marked is ignored: every line is counted once.
    if (!engine.setBallInNumber(number)) return;
    // The engine has already rebuilt its statuses, so the new star and any new reach cells appear
    // together.
    updateNumberPanel();
    StartSequence(CheckBingoResult(linesCompletedBy(number)), "CheckBingoResult");
    // Numbers off the card get this far too; their status is STATUS_NORMAL, so their panels are
    // not turned red.
    if (engine.getNumberStatus(number) == BingoChanceEngine::STATUS_BALLIN)
        host->colorPanel(number, Global::NUMBER_3DPANEL_RED);
}

// Read as the ball lands: a later ball marked inside the wait before they are shown
// counts its own lines, not this ball's again.
std::vector<SceneObject*> BingoChanceManager::linesCompletedBy(int32_t number) const {
    // For a number off the card the position is not used, because each direction then gives
    // GEME_BINGOCHANCE_NONE.
    const CellPos pos = engine.getNumberPos(number);
    std::vector<SceneObject*> lines;
    // The four directions are 0..3. A corner can complete three lines at once: its row, its column
    // and one diagonal.
    for (int32_t d = 0; d < 4; ++d) {
        const int32_t kind = engine.checkBingoResult(number, d);
        if (kind != Global::GEME_BINGOCHANCE_NONE) lines.push_back(lineOverlay(kind, pos.x, pos.y));
    }
    return lines;
}

// A row line is chosen by row and a column line by column; each diagonal has a single overlay, so
// the position does not matter there.
SceneObject* BingoChanceManager::lineOverlay(int32_t kind, int32_t row, int32_t col) const {
    switch (kind) {
        case Global::GEME_BINGOCHANCE_HROI:
            return row >= 0 && row < 3 ? HLines[size_t(row)] : nullptr;
        case Global::GEME_BINGOCHANCE_VERT:
            return col >= 0 && col < 3 ? VLines[size_t(col)] : nullptr;
        case Global::GEME_BINGOCHANCE_HV:
            return HVLine;
        case Global::GEME_BINGOCHANCE_VH:
            return VHLine;
        default:
            return nullptr;
    }
}

// The list is taken by value because the sequence goes on using it after its waits, when the
// caller's temporary is gone.
Sequence BingoChanceManager::CheckBingoResult(std::vector<SceneObject*> lines) {
    const bool bingo = !lines.empty();
    if (bingo) {
        Show(BingoMark);
        PlayTween(BingoMark, TweenKind::Scale);
        co_await Wait(1.2f);
        Hide(BingoMark);
    }

    for (SceneObject* line : lines) {
        Show(line);
        PlayTween(line, TweenKind::Scale);
        // With two lines so far, a ball that completes a row and a column brings the total to 4,
        // and the notice shows 50.
        ++totalLines;
    }
    co_await Wait(0.5f);
    if (!bingo) co_return;

    if (totalLines < ALL_LINES) {
        Show(BingoWinNotice);
        // The value is the whole prize for the total reached, not an addition to earlier notices.
        // It is only shown here; BingoChanceGameEnd pays it.
        SetText(BingoWinCoins, prizeOfLines(totalLines));
        PlayTween(BingoWinNotice, TweenKind::Scale);
        co_await Wait(1.0f);
        Hide(BingoWinNotice);
    } else {
        host->playChanceSound(ChanceHost::ChanceSound::EggChanceJackpot);
        Show(JackpotNotice);
        PlayTween(JackpotNotice, TweenKind::Scale);
        co_await Wait(4.0f);
        Hide(JackpotNotice);
    }
}

// ---- the end ----

void BingoChanceManager::onEndGame() {
    // The ball count and the offer each lead here; the result is settled only once.
    if (host->profile().CurrentGameID != Global::GEME_BINGOCHANCE) {
        Services::Log().Warning("BingoChanceManager: end of a bingo chance that is not being played");
        return;
    }
    // CurrentGameID alone does not stop a second call during the 4 s wait of startEndAction, and
    // that would settle the prize twice.
    if (IsRunning("startEndAction")) {
        Services::Log().Warning("BingoChanceManager: the game is already ending");
        return;
    }
    StartSequence(startEndAction(), "startEndAction");
}

Sequence BingoChanceManager::startEndAction() {
    // The last ball's lines are counted 1.2 s after it lands and its prize notice is gone after
    // 2.7 s, so both are done before the payout.
    co_await Wait(4.0f);
    BingoChanceGameEnd();
    co_await Wait(0.1f);
}

void BingoChanceManager::BingoChanceGameEnd() {
    // The prize and the fresh countdown are saved together, before the table moves on.
    host->wallet().WinBingoChance(totalLines <= ALL_LINES - 1 ? prizeOfLines(totalLines) : 0);
    // Called after the wallet, since this leads to the jackpot or the normal table and the prize
    // must be settled by then.
    host->chanceGameOver(Global::GEME_BINGOCHANCE);
}

void BingoChanceManager::showTotalBingo() { StartSequence(startShowTotalBingo(), "startShowTotalBingo"); }

Sequence BingoChanceManager::startShowTotalBingo() {
    // Eight lines have no coin prize to show.
    if (totalLines > ALL_LINES - 1) co_return;
    Show(BingoWinNotice);
    SetText(BingoWinCoins, prizeOfLines(totalLines));
    PlayTween(BingoWinNotice, TweenKind::Scale);
    co_await Wait(1.0f);
    Hide(BingoWinNotice);
}

// ---- frame tick ----

void BingoChanceManager::Update() {
    SetText(BallCntLabel, host->launchedBalls());
    // The text changes with the 26th launch; at exactly 25 balls it still reads 25.
    if (host->launchedBalls() > BALLS) SetText(BallTagetLabel, "/ 30 balls");
}

}  // namespace eggspin
