/*
 * Keeps a small bingo card as grids of numbers, marks and statuses that share the same row and
 * column positions. A landed number is looked up on the card and its cell marked, and the whole
 * status grid is then rebuilt from the marks. Reach cells and completed lines rest on the same
 * test: are the other two cells of a line marked? A new game deals the card first and then resets
 * marks and statuses, since dealing alone leaves both as they were.
 */
#include "chance/bingochance/BingoChanceEngine.h"

#include <array>
#include <string>

#include "core/CardLines.h"
#include "core/EngineUtils.h"
#include "core/Global.h"
#include "platform/Services.h"

namespace eggspin {
namespace {

constexpr int32_t kCardSize = BingoChanceEngine::SIZE;
constexpr int32_t kDeckSize = BingoChanceEngine::DECK_SIZE;
constexpr int32_t kCentre = kCardSize / 2;

// Directions are passed to cardlines unchanged and also index kLineKind, so the numbering must
// agree in all three places.
static_assert(BingoChanceEngine::DIR_HORIZONTAL == cardlines::kHorizontal &&
              BingoChanceEngine::DIR_VERTICAL == cardlines::kVertical &&
              BingoChanceEngine::DIR_HVSIDE == cardlines::kDiagonal &&
              BingoChanceEngine::DIR_VHSIDE == cardlines::kAntiDiagonal);

// The line kind of each direction, in direction order.
constexpr std::array<int32_t, 4> kLineKind = {Global::GEME_BINGOCHANCE_HROI, Global::GEME_BINGOCHANCE_VERT,
                                              Global::GEME_BINGOCHANCE_HV, Global::GEME_BINGOCHANCE_VH};

bool liesOn(int32_t row, int32_t col, int32_t direction) { return cardlines::liesOn(kCardSize, row, col, direction); }

// Marked neighbours along the line on both sides; 2 means the other two cells of the line.
int32_t markedAlongLine(const Grid<int32_t>& ballIn, int32_t row, int32_t col, int32_t direction) {
    // The cell itself is not counted. For a corner on its row, one side has no cells and the other
    // supplies both neighbours.
    const cardlines::Step start = cardlines::kTowardsStart[size_t(direction)];
    return cardlines::markedBeside(ballIn, row, col, start) +
           cardlines::markedBeside(ballIn, row, col, start.reversed());
}

Grid<int32_t> rowOrderDeck() {
    Grid<int32_t> deck(kDeckSize, kDeckSize);
    for (int32_t k = 0; k < kDeckSize * kDeckSize; ++k) deck[size_t(k)] = k + 1;
    return deck;
}

Grid<int32_t> dealtFrom(const Grid<int32_t>& deck) {
    Grid<int32_t> card(kCardSize, kCardSize);
    for (int32_t row = 0; row < kCardSize; ++row)
        for (int32_t col = 0; col < kCardSize; ++col) card(row, col) = deck(row, col);
    // The number dealt to the centre is dropped. From the unshuffled deck the card is 1 2 3, 6 26
    // 8, 11 12 13, and 7 is not on it.
    card(kCentre, kCentre) = BingoChanceEngine::FREE_NUMBER;
    return card;
}

Grid<int32_t> onlyCentre(int32_t centreValue) {
    Grid<int32_t> grid(kCardSize, kCardSize, 0);
    grid(kCentre, kCentre) = centreValue;
    return grid;
}

bool isValidCard(const Grid<int32_t>& card) {
    if (card.Rows() != kCardSize || card.Cols() != kCardSize) return false;
    if (card(kCentre, kCentre) != BingoChanceEngine::FREE_NUMBER) return false;
    // Indexed by the number itself, so it has 26 entries and entry 0 stays unused.
    std::array<bool, kDeckSize * kDeckSize + 1> seen{};
    for (int32_t row = 0; row < kCardSize; ++row) {
        for (int32_t col = 0; col < kCardSize; ++col) {
            // The free centre is 26 and would fail the 1..25 range test below.
            if (row == kCentre && col == kCentre) continue;
            const int32_t number = card(row, col);
            // The range tests must come before the lookup, as they keep the index inside the
            // array.
            if (number < 1 || number > kDeckSize * kDeckSize || seen[size_t(number)]) return false;
            seen[size_t(number)] = true;
        }
    }
    return true;
}

}  // namespace

// Members are initialised in the order the class declares them, so AllNumberMap must stay declared
// before NumberMap, which is dealt from it.
BingoChanceEngine::BingoChanceEngine()
    : AllNumberMap(rowOrderDeck()),
      NumberMap(dealtFrom(AllNumberMap)),
      BallInMap(onlyCentre(1)),
      StatusMap(onlyCentre(STATUS_BALLIN)) {}

void BingoChanceEngine::initNumberMap() {
    AllNumberMap = rowOrderDeck();
    EngineUtils::RandomShuffle(AllNumberMap);
    NumberMap = dealtFrom(AllNumberMap);
}

void BingoChanceEngine::initBallInMap() { BallInMap = onlyCentre(1); }

void BingoChanceEngine::initStatusMap() { StatusMap = onlyCentre(STATUS_BALLIN); }

int32_t BingoChanceEngine::getNumberStatus(int32_t number) const {
    const CellPos pos = getNumberPos(number);
    return pos.Found() ? StatusMap(pos.x, pos.y) : STATUS_NORMAL;
}

// True does not mean the number is on the card: one that matches no cell also returns true, with
// the marks unchanged. Callers that need to know must ask getNumberStatus afterwards.
bool BingoChanceEngine::setBallInNumber(int32_t number) {
    for (int32_t row = 0; row < SIZE; ++row) {
        for (int32_t col = 0; col < SIZE; ++col) {
            if (NumberMap(row, col) != number) continue;
            if (BallInMap(row, col) != 0) return false;
            BallInMap(row, col) = 1;
        }
    }
    updateStatusMap();
    return true;
}

void BingoChanceEngine::updateStatusMap() {
    // checkCandidateNumber writes only STATUS_CANDIDATE, so the old statuses are cleared first.
    initStatusMap();
    for (int32_t row = 0; row < SIZE; ++row) {
        for (int32_t col = 0; col < SIZE; ++col) {
            if (BallInMap(row, col) != 0)
                StatusMap(row, col) = STATUS_BALLIN;
            else if (!checkCandidateNumber(row, col))
                StatusMap(row, col) = STATUS_NORMAL;
        }
    }
}

// Looks only at the other cells of each line and not at whether this cell is marked;
// updateStatusMap calls it for unmarked cells only. With the centre and (0, 0) marked, (2, 2) has
// two marked neighbours on the diagonal and becomes a reach.
bool BingoChanceEngine::checkCandidateNumber(int32_t row, int32_t col) {
    if (!StatusMap.Contains(row, col)) return false;
    for (int32_t direction = DIR_HORIZONTAL; direction <= DIR_VHSIDE; ++direction) {
        if (liesOn(row, col, direction) && markedAlongLine(BallInMap, row, col, direction) >= 2) {
            StatusMap(row, col) = STATUS_CANDIDATE;
            return true;
        }
    }
    return false;
}

CellPos BingoChanceEngine::getNumberPos(int32_t number) const {
    for (int32_t row = 0; row < SIZE; ++row)
        for (int32_t col = 0; col < SIZE; ++col)
            if (NumberMap(row, col) == number) return {row, col};
    return {};
}

// Tells whether the line is complete now, not whether this number was the last to complete it.
// Asking again for the same number gives the same answer, so the caller must ask once per new
// mark.
int32_t BingoChanceEngine::checkBingoResult(int32_t number, int32_t direction) const {
    const CellPos pos = getNumberPos(number);
    if (!pos.Found() || BallInMap(pos.x, pos.y) == 0 || !liesOn(pos.x, pos.y, direction))
        return Global::GEME_BINGOCHANCE_NONE;
    // The cell and both other cells of its line marked: the line is complete.
    return markedAlongLine(BallInMap, pos.x, pos.y, direction) >= 2 ? kLineKind[size_t(direction)]
                                                                    : Global::GEME_BINGOCHANCE_NONE;
}

bool BingoChanceEngine::setNumberMap(const Grid<int32_t>& card) {
    if (!isValidCard(card)) {
        Services::Log().Error("BingoChanceEngine: refused a card of " + std::to_string(card.Rows()) + "x" +
                              std::to_string(card.Cols()) +
                              ", the card is 3x3 with the free centre 26 and eight distinct numbers of 1..25");
        return false;
    }
    NumberMap = card;
    // Marks belong to positions, not numbers: those already set now apply to the new numbers in
    // the same cells.
    updateStatusMap();
    return true;
}

}  // namespace eggspin
