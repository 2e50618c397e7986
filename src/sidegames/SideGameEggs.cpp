/*
 * Draws an egg kind by turning the percentages of the stake's row into running upper bounds and
 * taking the first kind whose bound reaches the draw.
 */
#include "sidegames/SideGameEggs.h"

#include <array>

#include "core/EggPercentTable.h"
#include "core/Global.h"
#include "platform/Services.h"

namespace eggspin {

int32_t decideEggfromBet(int32_t bet) {
    const EggPercentRowCells& percent = EggPercentTable()[size_t(EggPercentRow(bet))];

    // A kind at 0 % gets bound 0, so no draw can land on it.
    std::array<int32_t, Global::EGG_KIND_COUNT> bound{};
    // A row starting 50, 0, 30 gives bounds 50, 0, 80, so a draw of 51 passes the first two kinds
    // and picks the third.
    int32_t sum = 0;
    for (int32_t kind = 0; kind < Global::EGG_KIND_COUNT; ++kind) {
        sum += percent[size_t(kind)];
        bound[size_t(kind)] = percent[size_t(kind)] != 0 ? sum : 0;
    }

    const int32_t x = Services::Random().Range(1, 100);
    for (int32_t kind = 0; kind < Global::EGG_KIND_COUNT; ++kind)
        if (bound[size_t(kind)] >= x) return kind;
    // Reached when the row adds up to less than the number drawn.
    return Global::EGG_WHITE;
}

}  // namespace eggspin
