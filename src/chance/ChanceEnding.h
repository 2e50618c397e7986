#pragma once
// The end the two ball chance games share (the egg chance and the bingo chance):
// the finish after the last ball, the jackpot or the offer of more balls, and the
// hand-back to the normal table.
#include <cstdint>

#include "core/ChanceHost.h"
#include "platform/Sequence.h"

namespace eggspin::ChanceEnding {

// The last ball of the game is in: "FINISH", then a game that reached the jackpot ends
// at once and any other offers more balls (`offerKind`, Global::AD_...).
Sequence PlayFinish(ChanceHost& host);
template <class Table>
void EndOrOffer(ChanceHost& host, Table* table, int32_t offerKind) {
    if (table == nullptr) return;
    if (table->isGotoJackPotGame())
        table->onEndGame();
    else
        host.offer(offerKind);
}

// The game has paid: its balls go, and it leads on to the jackpot when it reached it (true).
template <class Table>
bool GoOnToJackPot(ChanceHost& host, Table* table, bool fromBingoChance) {
    host.removeBalls();
    if (table == nullptr || !table->isGotoJackPotGame()) return false;
    host.startJackPot(fromBingoChance);
    return true;
}

// A pause after the last ball; extra balls that were paid for close with "FINISH" too.
Sequence CloseTheBalls(ChanceHost& host);
// The normal table again, with everything the game paid saved.
void BackToTable(ChanceHost& host);

}  // namespace eggspin::ChanceEnding
