/*
 * Keeps the ColorBlast board in three static grids of equal size and changes it in small
 * synchronous steps that leave the pacing to the caller. Colours and numbers describe the same
 * cell, so steps that move or remove a piece update both grids. A numbered piece that pops or is
 * hit parks its number in the third grid, from where it comes back as a normal bomb. Popping and
 * blasting only leave holes; nothing falls until the gravity step runs, so callers must ask for it
 * before reading the board as settled.
 */
#include "sidegames/colorblast/ColorBlastEngine.h"

#include <limits>
#include <string>

#include "core/EngineUtils.h"
#include "platform/Services.h"
#include "platform/StaticReset.h"

namespace eggspin {
namespace {

using Engine = ColorBlastEngine;

// Numbers 1 to 25 fill the top left 5 x 5 block and the other 38 cells hold 0; cell (1, 0), for
// example, gets 5 * 1 + 0 + 1 = 6.
Grid<int32_t> initialNumbers() {
    Grid<int32_t> numbers(Engine::ROWS, Engine::COLS, 0);
    for (int32_t r = 0; r < 5; ++r)
        for (int32_t c = 0; c < 5; ++c) numbers(r, c) = 5 * r + c + 1;
    return numbers;
}

// A cell off the board counts as empty, which equals no colour.
int32_t codeAt(const Grid<int32_t>& colors, int32_t row, int32_t col) {
    return colors.Contains(row, col) ? colors(row, col) : Engine::COLOR_BLAST_NONE;
}

// Up, left, down, right: the order in which the same-colour tests look.
constexpr std::array<CellPos, 4> kSides = {CellPos{-1, 0}, CellPos{0, -1}, CellPos{1, 0}, CellPos{0, 1}};

// Bombs and holes are turned away first, so two bombs side by side never count as a match.
bool hasSameColorNeighbour(const Grid<int32_t>& colors, int32_t row, int32_t col) {
    const int32_t code = colors(row, col);
    if (!Engine::isColor(code)) return false;
    for (const CellPos& side : kSides)
        if (codeAt(colors, row + side.x, col + side.y) == code) return true;
    return false;
}

// Requiring a colour as well as a number also keeps a cell that already holds a bomb from being
// drawn again.
bool canCarryBomb(int32_t row, int32_t col) {
    return Engine::NumberMap(row, col) != 0 && Engine::isColor(Engine::ColorMap(row, col));
}

bool anyCellCanCarryBomb() {
    for (int32_t row = 0; row < Engine::ROWS; ++row)
        for (int32_t col = 0; col < Engine::COLS; ++col)
            if (canCarryBomb(row, col)) return true;
    return false;
}

// The fraction is cut, so a stake of 5 at 0.5 gives 2.5 and pays 2. A stake of zero or less pays
// nothing.
int32_t truncatedProduct(int32_t stake, float factor) {
    if (stake <= 0) return 0;
    const float product = static_cast<float>(stake) * factor;
    // Beyond int32 the cut towards zero has no value; cap instead.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(product);
}

// The result is true when the grid was refused, so the setters return before assigning and the old
// board stays in place.
bool refuseWrongSize(const Grid<int32_t>& grid, const char* name) {
    if (grid.Rows() == Engine::ROWS && grid.Cols() == Engine::COLS) return false;
    Services::Log().Error(std::string("ColorBlastEngine: refused a ") + name + " of " + std::to_string(grid.Rows()) +
                          "x" + std::to_string(grid.Cols()) + ", the board is 9x7");
    return true;
}

StaticResetHook resetHook{&ColorBlastEngine::resetStatics};

}  // namespace

Grid<int32_t> ColorBlastEngine::ColorMap(ROWS, COLS, COLOR_BLAST_NONE);
Grid<int32_t> ColorBlastEngine::NumberMap = initialNumbers();
Grid<int32_t> ColorBlastEngine::BombMap(ROWS, COLS, 0);

// Starting from the ordered block again means the shuffle works on each number exactly once,
// whatever the last round removed or moved.
void ColorBlastEngine::initNumberMap() {
    NumberMap = initialNumbers();
    EngineUtils::RandomShuffle(NumberMap);
}

// Clearing the board first matters because cells not dealt yet must match nothing. Dealing runs
// row by row, so only the upper and left neighbours can reject a draw; they rule out at most two
// of the five colours, and some colour fits every cell. The finished board has no matching
// neighbours, so no cascade is due before the first ball.
void ColorBlastEngine::initColorMap() {
    ColorMap.Fill(COLOR_BLAST_NONE);
    IRandom& random = Services::Random();
    for (int32_t row = 0; row < ROWS; ++row) {
        for (int32_t col = 0; col < COLS; ++col) {
            int32_t code = COLOR_BLAST_NONE;
            bool matchesNeighbour = true;
            while (matchesNeighbour) {
                code = random.Range(COLOR_BLAST_BLUE, COLOR_BLAST_YELLOW);
                matchesNeighbour = false;
                for (const CellPos& side : kSides)
                    if (codeAt(ColorMap, row + side.x, col + side.y) == code) matchesNeighbour = true;
            }
            ColorMap(row, col) = code;
        }
    }
}

// Needs both the colours and the shuffled numbers in place. The piece keeps its number when it
// turns into a bomb, so a landing on that number sets it off.
void ColorBlastEngine::initBombs() {
    IRandom& random = Services::Random();
    for (int32_t bomb = 0; bomb < 2; ++bomb) {
        // The drawing below would never end on a board without a numbered colour piece.
        if (!anyCellCanCarryBomb()) {
            Services::Log().Warning("ColorBlastEngine: no numbered colour piece left to turn into a bomb");
            return;
        }
        int32_t row = 0;
        int32_t col = 0;
        do {
            row = random.Range(0, ROWS - 1);
            col = random.Range(0, COLS - 1);
        } while (!canCarryBomb(row, col));
        ColorMap(row, col) = COLOR_BLAST_BOMB_NOR;
        // Of the values 0 to 99, only 13, 38, 63 and 88 leave 13 when divided by 25, so 4 in 100
        // make the eight-way bomb.
        if (random.Range(0, 99) % 25 == 13) ColorMap(row, col) = COLOR_BLAST_BOMB_SPE;
    }
}

void ColorBlastEngine::initBombMap() { BombMap.Fill(0); }

CellPos ColorBlastEngine::getNumberPos(int32_t number) {
    // Blank cells hold 0, so without this test a search for 0 would return the first unnumbered
    // cell as if it were a hit.
    if (number == 0) return {};
    for (int32_t row = 0; row < ROWS; ++row)
        for (int32_t col = 0; col < COLS; ++col)
            if (NumberMap(row, col) == number) return {row, col};
    return {};
}

// Counts the holes all the way down, including those beneath other pieces. That is the full
// distance the piece will travel once everything below it has settled.
int32_t ColorBlastEngine::DownNumberWeight(int32_t row, int32_t col) {
    if (!ColorMap.Contains(row, col)) return 0;
    int32_t empties = 0;
    for (int32_t below = row + 1; below < ROWS; ++below)
        if (ColorMap(below, col) == COLOR_BLAST_NONE) ++empties;
    return empties;
}

// The bottom-up order is what makes the hole count a valid landing row. With pieces at rows 5 and
// 7 and holes at 6 and 8, row 7 drops to 8 first, then row 5 sees two holes and lands on 7. From
// the top, row 5 would land on 7 while that piece still stood there and overwrite it.
void ColorBlastEngine::refreshNumberMap() {
    // Lower cells settle first, so each piece comes to rest on the one below it.
    for (int32_t row = ROWS - 1; row >= 0; --row) {
        for (int32_t col = COLS - 1; col >= 0; --col) {
            if (ColorMap(row, col) == COLOR_BLAST_NONE) continue;
            const int32_t fall = DownNumberWeight(row, col);
            if (fall <= 0) continue;
            ColorMap(row + fall, col) = ColorMap(row, col);
            NumberMap(row + fall, col) = NumberMap(row, col);
            ColorMap(row, col) = COLOR_BLAST_NONE;
            NumberMap(row, col) = 0;
        }
    }
}

bool ColorBlastEngine::checkSameColor() {
    for (int32_t row = 0; row < ROWS; ++row)
        for (int32_t col = 0; col < COLS; ++col)
            if (hasSameColorNeighbour(ColorMap, row, col)) return true;
    return false;
}

Grid<int32_t> ColorBlastEngine::sameColorMap() {
    Grid<int32_t> marks(ROWS, COLS, 0);
    for (int32_t row = 0; row < ROWS; ++row)
        for (int32_t col = 0; col < COLS; ++col)
            if (hasSameColorNeighbour(ColorMap, row, col)) marks(row, col) = 1;
    return marks;
}

// A numbered piece stays on the board as a bomb, number included, while its number is also parked
// in BombMap. The caller can show it there before taking it off; unnumbered pieces become holes at
// once.
void ColorBlastEngine::refreshColorMap() {
    // Marked on the board as it stands, before any piece pops.
    const Grid<int32_t> marks = sameColorMap();
    for (int32_t row = 0; row < ROWS; ++row) {
        for (int32_t col = 0; col < COLS; ++col) {
            if (marks(row, col) == 0) continue;
            if (NumberMap(row, col) != 0) {
                holdBomb(row, col, NumberMap(row, col));
                ColorMap(row, col) = COLOR_BLAST_BOMB_NOR;
            } else {
                ColorMap(row, col) = COLOR_BLAST_NONE;
                NumberMap(row, col) = 0;
            }
        }
    }
}

// Rows are visited from the top and each number moves to the first free entry above it, so numbers
// at rows 2 and 5 end at rows 0 and 1 in the same order. The board itself is untouched.
void ColorBlastEngine::arrangeBombMap() {
    for (int32_t col = 0; col < COLS; ++col) {
        for (int32_t row = 0; row < ROWS; ++row) {
            if (BombMap(row, col) == 0) continue;
            for (int32_t free = 0; free < row; ++free) {
                if (BombMap(free, col) != 0) continue;
                BombMap(free, col) = BombMap(row, col);
                BombMap(row, col) = 0;
                break;
            }
        }
    }
}

// Bombs come back as the normal four-way kind. BombMap is left filled, so the caller can still
// read which bombs returned, and must clear it with initBombMap when done.
void ColorBlastEngine::reloadBombMap() {
    for (int32_t row = 0; row < ROWS; ++row) {
        for (int32_t col = 0; col < COLS; ++col) {
            if (BombMap(row, col) == 0) continue;
            ColorMap(row, col) = COLOR_BLAST_BOMB_NOR;
            NumberMap(row, col) = BombMap(row, col);
        }
    }
}

// The own row is preferred because the cascade step looks for new bombs there before they are
// packed. If a packed bomb already sits in row 0 and a piece of row 0 is hit, the new number goes
// to the next free entry, such as row 1.
void ColorBlastEngine::holdBomb(int32_t row, int32_t col, int32_t number) {
    if (!BombMap.Contains(row, col) || number == 0) return;
    if (BombMap(row, col) == 0) {
        BombMap(row, col) = number;
        return;
    }
    // An arranged bomb of this column already sits in that entry.
    for (int32_t free = 0; free < ROWS; ++free) {
        if (BombMap(free, col) != 0) continue;
        BombMap(free, col) = number;
        return;
    }
    Services::Log().Error("ColorBlastEngine: no room above column " + std::to_string(col) + " for bomb " +
                          std::to_string(number));
}

int32_t ColorBlastEngine::waitingBombCount(int32_t col) {
    if (col < 0 || col >= COLS) return 0;
    int32_t count = 0;
    for (int32_t row = 0; row < ROWS; ++row)
        if (BombMap(row, col) != 0) ++count;
    return count;
}

// Neighbours are listed clockwise from the top without checking the edges, so a bomb in row 0 also
// names row -1. Whoever plays the list has to skip cells off the board.
std::vector<ColorBlastEngine::BlastHit> ColorBlastEngine::blastTargets(int32_t code, int32_t row, int32_t col) {
    if (code == COLOR_BLAST_BOMB_NOR)
        return {{row - 1, col, true}, {row, col + 1, true}, {row + 1, col, true}, {row, col - 1, true}};
    if (code == COLOR_BLAST_BOMB_SPE)
        return {{row - 1, col, true}, {row - 1, col + 1, true}, {row, col + 1, true}, {row + 1, col + 1, true},
                {row + 1, col, true}, {row + 1, col - 1, true}, {row, col - 1, true}, {row - 1, col - 1, true}};
    return {};
}

// Earlier twins are blanked one at a time, which leaves the last without a partner. If bombs at
// (4, 2) and (4, 4) both reach (4, 3), that cell is played once, at the later place in the wave.
// Blanking instead of erasing keeps the positions of the other entries.
void ColorBlastEngine::dropDuplicateHits(std::vector<BlastHit>& wave) {
    for (size_t i = 0; i < wave.size(); ++i) {
        for (size_t j = 0; j < wave.size(); ++j) {
            if (j == i || wave[j].row != wave[i].row || wave[j].col != wave[i].col) continue;
            wave[i] = BlastHit{};
            break;
        }
    }
}

// Code and number are read before the cell is cleared. A landed number removes its colour piece
// outright, while the same piece reached by a blast is kept as a waiting bomb. A bomb goes off
// either way, and since it is cleared before its targets are played, it cannot be set off again.
ColorBlastEngine::BlastResult ColorBlastEngine::blastEntry(const BlastHit& entry, std::vector<BlastHit>& next) {
    BlastResult result;
    if (!ColorMap.Contains(entry.row, entry.col)) return result;
    result.code = ColorMap(entry.row, entry.col);
    const int32_t number = NumberMap(entry.row, entry.col);
    if (entry.hit && isColor(result.code) && number != 0) {
        holdBomb(entry.row, entry.col, number);
        result.heldNumber = number;
    }
    ColorMap(entry.row, entry.col) = COLOR_BLAST_NONE;
    NumberMap(entry.row, entry.col) = 0;
    if (isBomb(result.code)) {
        result.exploded = true;
        for (const BlastHit& target : blastTargets(result.code, entry.row, entry.col)) next.push_back(target);
    }
    return result;
}

// Only the colours are copied; numbers are read from the live grid. The chain ends because each
// bomb leaves the copy as it is played and each new one uses up a numbered colour piece.
Grid<int32_t> ColorBlastEngine::simulateBlast(int32_t row, int32_t col) {
    Grid<int32_t> colors = ColorMap;
    std::vector<BlastHit> wave = {BlastHit{row, col, false}};
    while (!wave.empty()) {
        dropDuplicateHits(wave);
        std::vector<BlastHit> next;
        for (const BlastHit& entry : wave) {
            if (!colors.Contains(entry.row, entry.col)) continue;
            const int32_t code = colors(entry.row, entry.col);
            if (entry.hit && isColor(code) && NumberMap(entry.row, entry.col) != 0) {
                // The search runs before the hit cell is cleared, so a bomb never lands in the
                // cell it came from. In a column without a hole no bomb is added.
                for (int32_t top = 0; top < ROWS; ++top) {
                    if (colors(top, entry.col) != COLOR_BLAST_NONE) continue;
                    colors(top, entry.col) = COLOR_BLAST_BOMB_NOR;
                    break;
                }
            }
            colors(entry.row, entry.col) = COLOR_BLAST_NONE;
            for (const BlastHit& target : blastTargets(code, entry.row, entry.col)) next.push_back(target);
        }
        wave = std::move(next);
    }
    return colors;
}

// A column outside the grid has no cell to object and reads as empty, so callers pass only real
// columns.
bool ColorBlastEngine::isColumnEmpty(const Grid<int32_t>& colors, int32_t col) {
    for (int32_t row = 0; row < colors.Rows(); ++row)
        if (colors.Contains(row, col) && colors(row, col) != COLOR_BLAST_NONE) return false;
    return true;
}

bool ColorBlastEngine::isColumnEmpty(int32_t col) { return isColumnEmpty(ColorMap, col); }

bool ColorBlastEngine::checkAllOdds(const Grid<int32_t>& colors) {
    for (int32_t code : colors.Cells())
        if (code != COLOR_BLAST_NONE) return false;
    return true;
}

bool ColorBlastEngine::checkAllOdds() { return checkAllOdds(ColorMap); }

// Column 0 at a stake of 100 pays 150, and column 2 at a stake of 5 pays 2. A column off the board
// pays 0.
int32_t ColorBlastEngine::columnPayout(int32_t col, int32_t stake) {
    if (col < 0 || col >= COLS) return 0;
    return truncatedProduct(stake, COLUMN_FACTORS[size_t(col)]);
}

// The int32 cap takes effect here at stakes of about 42.9 million and more.
int32_t ColorBlastEngine::allClearPayout(int32_t stake) { return truncatedProduct(stake, ALL_CLEAR_FACTOR); }

// Must give the same contents as the definitions of the three grids above, or a reset would differ
// from a fresh start.
void ColorBlastEngine::resetStatics() {
    ColorMap = Grid<int32_t>(ROWS, COLS, COLOR_BLAST_NONE);
    NumberMap = initialNumbers();
    BombMap = Grid<int32_t>(ROWS, COLS, 0);
}

bool ColorBlastEngine::setColorMap(const Grid<int32_t>& grid) {
    if (refuseWrongSize(grid, "colour map")) return false;
    ColorMap = grid;
    return true;
}

bool ColorBlastEngine::setNumberMap(const Grid<int32_t>& grid) {
    if (refuseWrongSize(grid, "number map")) return false;
    NumberMap = grid;
    return true;
}

bool ColorBlastEngine::setBombMap(const Grid<int32_t>& grid) {
    if (refuseWrongSize(grid, "bomb map")) return false;
    BombMap = grid;
    return true;
}

}  // namespace eggspin
