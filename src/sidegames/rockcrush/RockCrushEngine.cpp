/*
 * Deals the field, finds codes in it and packs it after digging, all on the shared static
 * NumberMap. A deal shuffles first and then repairs the result with swaps, so each code still lies
 * there once. After cells have been emptied, refreshNumberMap moves the content down by the
 * distances DownNumberWeight counts. Positions carry the row in x and the column in y.
 */
#include "sidegames/rockcrush/RockCrushEngine.h"

#include <string>

#include "core/EngineUtils.h"
#include "platform/Services.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {

Grid<int32_t> initialField() {
    Grid<int32_t> field(RockCrushEngine::ROWS, RockCrushEngine::COLS, RockCrushEngine::CODE_EMPTY);
    for (int32_t k = 0; k < RockCrushEngine::CODE_COUNT; ++k) field[size_t(k)] = k + 1;
    return field;
}

CellPos findCode(const Grid<int32_t>& field, int32_t code) {
    for (int32_t row = 0; row < field.Rows(); ++row)
        for (int32_t col = 0; col < field.Cols(); ++col)
            if (field(row, col) == code) return {row, col};
    return {};
}

// The 2 x 2 corner around the bulldozer's start, where no bomb or rocket may lie.
bool inStartCorner(int32_t row, int32_t col) { return row <= 1 && col >= 4; }

bool isBombOrRocket(int32_t code) { return RockCrushEngine::isBomb(code) || RockCrushEngine::isRocket(code); }

StaticResetHook resetHook{&RockCrushEngine::resetStatics};

}  // namespace

Grid<int32_t> RockCrushEngine::NumberMap = initialField();

void RockCrushEngine::initNumberMap() {
    Grid<int32_t>& field = NumberMap;
    for (int32_t row = 0; row < ROWS; ++row)
        for (int32_t col = 0; col < COLS; ++col) field(row, col) = COLS * row + col + 1;
    EngineUtils::RandomShuffle(field);

    // 36 leaves the field; the start cell becomes the bulldozer's empty cell.
    const CellPos spare = findCode(field, ROWS * COLS);
    // Copying the start cell's code over 36 keeps that code in play. If 36 lies on the start cell
    // itself, the copy changes nothing.
    field(spare.x, spare.y) = field(START_CELL.x, START_CELL.y);
    field(START_CELL.x, START_CELL.y) = CODE_EMPTY;

    // The egg moves before the corner is cleared, because this swap can drop a bomb or rocket into
    // the corner.
    const CellPos egg = findCode(field, CODE_EGG);
    EngineUtils::Swap(field(egg.x, egg.y), field(EGG_CELL.x, EGG_CELL.y));

    IRandom& random = Services::Random();
    for (int32_t row = 0; row < ROWS; ++row) {
        for (int32_t col = 0; col < COLS; ++col) {
            if (!inStartCorner(row, col) || !isBombOrRocket(field(row, col))) continue;
            int32_t toRow = 0;
            int32_t toCol = 0;
            // Draws again until the target holds a rock, coin or present outside the corner. At
            // least 28 of the 32 outer cells qualify, so the loop ends.
            do {
                toRow = random.Range(0, ROWS - 1);
                toCol = random.Range(0, COLS - 1);
            } while (inStartCorner(toRow, toCol) || isBombOrRocket(field(toRow, toCol)) ||
                     field(toRow, toCol) == CODE_EGG);
            EngineUtils::Swap(field(row, col), field(toRow, toCol));
        }
    }
}

CellPos RockCrushEngine::getNumberPos(int32_t number) {
    // Dug cells hold 0, so a search for it would return the first empty cell.
    if (number == CODE_EMPTY) return {};
    return findCode(NumberMap, number);
}

int32_t RockCrushEngine::DownNumberWeight(int32_t row, int32_t col, int32_t BulRow, int32_t BulCol) {
    if (!NumberMap.Contains(row, col)) return 0;
    int32_t empties = 0;
    // With the bulldozer at (3, 2), an empty (1, 2) and a filled (2, 2), the content of (0, 2)
    // falls 1.
    for (int32_t below = row + 1; below < ROWS; ++below) {
        if (below == BulRow && col == BulCol) break;
        if (NumberMap(below, col) == CODE_EMPTY) ++empties;
    }
    return empties;
}

void RockCrushEngine::refreshNumberMap(int32_t BulRow, int32_t BulCol) {
    // Lower rows settle first, so each cell falls onto packed content.
    for (int32_t row = ROWS - 1; row >= 0; --row) {
        for (int32_t col = COLS - 1; col >= 0; --col) {
            if (NumberMap(row, col) == CODE_EMPTY) continue;
            const int32_t fall = DownNumberWeight(row, col, BulRow, BulCol);
            if (fall <= 0) continue;
            // With rows 0 and 2 filled in a column without the bulldozer, row 2 falls 3 to row 5,
            // then row 0 counts four empties and lands on row 4.
            NumberMap(row + fall, col) = NumberMap(row, col);
            NumberMap(row, col) = CODE_EMPTY;
        }
    }
}

void RockCrushEngine::resetStatics() { NumberMap = initialField(); }

bool RockCrushEngine::setNumberMap(const Grid<int32_t>& field) {
    if (field.Rows() != ROWS || field.Cols() != COLS) {
        Services::Log().Error("RockCrushEngine: refused a field of " + std::to_string(field.Rows()) + "x" +
                              std::to_string(field.Cols()) + ", the field is 6x6");
        return false;
    }
    NumberMap = field;
    return true;
}

}  // namespace eggspin
