/*
 * Keeps one static bingo card as three grids that share cell indices: the numbers, the landed
 * marks and the statuses derived from the marks. Marking a cell or turning a corner block changes
 * the first two and then recomputes the third. Scoring reads the marks directly, by counting
 * marked neighbours on both sides of a cell along a direction. Dealing a card and clearing the
 * marks do not recompute statuses, so a new round has to reset all three grids.
 */
#include "sidegames/bingoland/BingoLandEngine.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/CardLines.h"
#include "core/EngineUtils.h"
#include "core/Global.h"
#include "platform/Services.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {

constexpr int32_t kCardSize = BingoLandEngine::SIZE;

using cardlines::kTowardsStart;
using cardlines::Step;
// kTowardsStart is indexed with this class's direction numbers, so both sets must agree or a run
// would be counted along the wrong line.
static_assert(BingoLandEngine::DIR_HORIZONTAL == cardlines::kHorizontal &&
              BingoLandEngine::DIR_VERTICAL == cardlines::kVertical &&
              BingoLandEngine::DIR_HVSIDE == cardlines::kDiagonal &&
              BingoLandEngine::DIR_VHSIDE == cardlines::kAntiDiagonal);

bool liesOn(int32_t row, int32_t col, int32_t direction) { return cardlines::liesOn(kCardSize, row, col, direction); }

// Marked cells beside (row, col) towards the lower end of the direction: column 0, row 0, (0, 0), (0, 4).
int32_t markedTowardsLower(int32_t row, int32_t col, int32_t direction) {
    return cardlines::markedBeside(BingoLandEngine::BallInMap, row, col, kTowardsStart[size_t(direction)]);
}

int32_t markedTowardsUpper(int32_t row, int32_t col, int32_t direction) {
    return cardlines::markedBeside(BingoLandEngine::BallInMap, row, col, kTowardsStart[size_t(direction)].reversed());
}

// Length of the run of marked cells through a marked cell.
int32_t runLength(int32_t row, int32_t col, int32_t direction) {
    // The cell itself is counted without a test, so callers must pass a marked one. With columns
    // 0, 1 and 3 of a row marked, column 2 gives 2 + 1 + 1 = 4.
    return markedTowardsLower(row, col, direction) + 1 + markedTowardsUpper(row, col, direction);
}

bool isMarked(CellPos pos) { return pos.Found() && BingoLandEngine::BallInMap(pos.x, pos.y) != 0; }

Grid<int32_t> rowOrderCard() {
    Grid<int32_t> card(kCardSize, kCardSize);
    for (int32_t k = 0; k < kCardSize * kCardSize; ++k) card[size_t(k)] = k + 1;
    return card;
}

// With 25 cells, every number in range and no repeat, each of 1..25 must be present. The range
// test comes first because the number then indexes seen.
bool isFullCard(const Grid<int32_t>& card) {
    if (card.Rows() != kCardSize || card.Cols() != kCardSize) return false;
    std::array<bool, kCardSize * kCardSize + 1> seen{};
    for (int32_t number : card.Cells()) {
        if (number < 1 || number > kCardSize * kCardSize || seen[size_t(number)]) return false;
        seen[size_t(number)] = true;
    }
    return true;
}

// Top-left cell of each corner block, by block number 1..4.
constexpr std::array<Step, 4> kBlockCorner = {Step{0, 0}, Step{0, 3}, Step{3, 0}, Step{3, 3}};

// Clockwise with row 0 at the top: top-left <- bottom-left <- bottom-right <- top-right <- top-left.
void turnBlock(Grid<int32_t>& grid, Step corner) {
    int32_t& topLeft = grid(corner.row, corner.col);
    int32_t& topRight = grid(corner.row, corner.col + 1);
    int32_t& bottomLeft = grid(corner.row + 1, corner.col);
    int32_t& bottomRight = grid(corner.row + 1, corner.col + 1);
    // The references write into the grid itself, so the first value overwritten has to be kept. A
    // block 1 2 / 6 7 becomes 6 1 / 7 2.
    const int32_t oldTopLeft = topLeft;
    topLeft = bottomLeft;
    bottomLeft = bottomRight;
    bottomRight = topRight;
    topRight = oldTopLeft;
}

StaticResetHook resetHook{&BingoLandEngine::resetStatics};

}  // namespace

Grid<int32_t> BingoLandEngine::NumberMap = rowOrderCard();
Grid<int32_t> BingoLandEngine::BallInMap(SIZE, SIZE, 0);
Grid<int32_t> BingoLandEngine::StatusMap(SIZE, SIZE, STATUS_NORMAL);

// Leaves the marks and statuses untouched; they belong to cells, so old ones would apply to
// whatever numbers are dealt there.
void BingoLandEngine::initNumberMap() {
    NumberMap = rowOrderCard();
    EngineUtils::RandomShuffle(NumberMap);
}

void BingoLandEngine::initStatusMap() { StatusMap.Fill(STATUS_NORMAL); }

void BingoLandEngine::initBallInMap() { BallInMap.Fill(0); }

void BingoLandEngine::setBallInNumber(int32_t number) { setBallIn(getNumberPos(number)); }

// A cell that was not found marks nothing but still recomputes the statuses, and marking a cell
// twice changes nothing.
void BingoLandEngine::setBallIn(CellPos cell) {
    if (cell.Found()) BallInMap(cell.x, cell.y) = 1;
    updateStatusMap();
}

int32_t BingoLandEngine::getNumberStatus(int32_t number) {
    const CellPos pos = getNumberPos(number);
    return pos.Found() ? StatusMap(pos.x, pos.y) : STATUS_NORMAL;
}

CellPos BingoLandEngine::getNumberPos(int32_t number) {
    for (int32_t row = 0; row < SIZE; ++row)
        for (int32_t col = 0; col < SIZE; ++col)
            if (NumberMap(row, col) == number) return {row, col};
    return {};
}

// Each status is worked out from BallInMap alone, never from a neighbour's status, so the scan
// order does not matter.
void BingoLandEngine::updateStatusMap() {
    initStatusMap();
    for (int32_t row = 0; row < SIZE; ++row) {
        for (int32_t col = 0; col < SIZE; ++col) {
            if (BallInMap(row, col) != 0) {
                // Written first because checkBingoNumber only overwrites it when the cell is on a
                // line.
                StatusMap(row, col) = STATUS_BALLIN;
                checkBingoNumber(row, col);
            } else {
                checkCandidateNumber(row, col);
            }
        }
    }
}

// Expects a marked cell, since runLength counts the cell itself. One line is enough, so the search
// stops at the first direction that has it.
bool BingoLandEngine::checkBingoNumber(int32_t row, int32_t col) {
    if (!StatusMap.Contains(row, col)) return false;
    for (int32_t direction = DIR_HORIZONTAL; direction <= DIR_VHSIDE; ++direction) {
        if (liesOn(row, col, direction) && runLength(row, col, direction) >= 3) {
            StatusMap(row, col) = STATUS_BINGO;
            return true;
        }
    }
    return false;
}

// Neighbours on both sides add up: marks in columns 1 and 3 make column 2 a candidate (1 + 1).
// Marks in columns 0 and 1 do not make column 4 one, as the gap at column 3 ends the count.
bool BingoLandEngine::checkCandidateNumber(int32_t row, int32_t col) {
    if (!StatusMap.Contains(row, col)) return false;
    for (int32_t direction = DIR_HORIZONTAL; direction <= DIR_VHSIDE; ++direction) {
        // Two marked neighbours along the line make a run of 3 once this cell lands.
        if (liesOn(row, col, direction) &&
            markedTowardsLower(row, col, direction) + markedTowardsUpper(row, col, direction) >= 2) {
            StatusMap(row, col) = STATUS_CANDIDATE;
            return true;
        }
    }
    return false;
}

int32_t BingoLandEngine::checkBingoResult(int32_t number, int32_t direction) {
    return checkBingoResult(getNumberPos(number), direction);
}

// An unmarked cell, one off the card or one not on that diagonal gives 0, and so do runs of 1 or
// 2.
int32_t BingoLandEngine::checkBingoResult(CellPos pos, int32_t direction) {
    if (!isMarked(pos) || !liesOn(pos.x, pos.y, direction)) return Global::GEME_BINGOLAND_RESULT0;
    const int32_t length = runLength(pos.x, pos.y, direction);
    return length >= 3 ? length : Global::GEME_BINGOLAND_RESULT0;
}

int32_t BingoLandEngine::checkBingoRepeat(int32_t number, int32_t direction) {
    return checkBingoRepeat(getNumberPos(number), direction);
}

// Leaves the cell itself out of the count, which tells what lay there before it landed. With
// columns 0 to 2 marked and column 3 landing, the result is 4 and the repeat 3; with 0, 1, 3 and 4
// marked and 2 landing, they are 5 and 0, because neither side alone held 3.
int32_t BingoLandEngine::checkBingoRepeat(CellPos pos, int32_t direction) {
    if (!isMarked(pos) || !liesOn(pos.x, pos.y, direction)) return Global::GEME_BINGOLAND_RESULT0;
    // On a 5-wide card only one side can hold 3, so the first side found is the line.
    const int32_t lower = markedTowardsLower(pos.x, pos.y, direction);
    if (lower >= 3) return lower;
    const int32_t upper = markedTowardsUpper(pos.x, pos.y, direction);
    return upper >= 3 ? upper : Global::GEME_BINGOLAND_RESULT0;
}

int32_t BingoLandEngine::checkBingoResult(int32_t number) {
    int32_t longest = Global::GEME_BINGOLAND_RESULT0;
    for (int32_t direction = DIR_HORIZONTAL; direction <= DIR_VHSIDE; ++direction)
        longest = std::max(longest, checkBingoResult(number, direction));
    return longest;
}

int32_t BingoLandEngine::checkBingoRepeat(int32_t number) {
    int32_t longest = Global::GEME_BINGOLAND_RESULT0;
    for (int32_t direction = DIR_HORIZONTAL; direction <= DIR_VHSIDE; ++direction)
        longest = std::max(longest, checkBingoRepeat(number, direction));
    return longest;
}

bool BingoLandEngine::checkLineBingoResult(int32_t number) { return checkLineBingoResult(getNumberPos(number)); }

// Looks along the row only; vertical and diagonal lines do not count here.
bool BingoLandEngine::checkLineBingoResult(CellPos pos) {
    if (!isMarked(pos)) return false;
    const int32_t length = runLength(pos.x, pos.y, DIR_HORIZONTAL);
    if (length < 3) return false;
    Services::Log().Info("checkLineBingoResult:" + std::to_string(length));
    return true;
}

void BingoLandEngine::updateRotateAction(int32_t Part) {
    // Blocks are numbered from 1 and the corner array from 0.
    if (Part >= 1 && Part <= int32_t(kBlockCorner.size())) {
        // Marks turn with their numbers, so every number keeps its mark.
        turnBlock(NumberMap, kBlockCorner[size_t(Part - 1)]);
        turnBlock(BallInMap, kBlockCorner[size_t(Part - 1)]);
    }
    // Moving marks can make or break lines outside the block too, so the whole card is judged
    // again.
    updateStatusMap();
}

void BingoLandEngine::resetStatics() {
    NumberMap = rowOrderCard();
    BallInMap = Grid<int32_t>(SIZE, SIZE, 0);
    StatusMap = Grid<int32_t>(SIZE, SIZE, STATUS_NORMAL);
}

// The marks stay on their cells rather than following their numbers, so a number now on a marked
// cell counts as landed.
bool BingoLandEngine::setNumberMap(const Grid<int32_t>& card) {
    if (!isFullCard(card)) {
        Services::Log().Error("BingoLandEngine: refused a card of " + std::to_string(card.Rows()) + "x" +
                              std::to_string(card.Cols()) + ", the card is 5x5 and holds 1..25 once each");
        return false;
    }
    NumberMap = card;
    updateStatusMap();
    return true;
}

}  // namespace eggspin
