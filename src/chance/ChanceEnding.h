#pragma once
// The end the two ball chance games share (the egg chance and the bingo chance):
// the finish after the last ball, the jackpot or the offer of more balls, and the
// hand-back to the normal table.
#include <cstdint>

#include "core/ChanceHost.h"
#include "core/Wallet.h"
#include "platform/Sequence.h"

namespace eggspin::ChanceEnding {

// The last ball of the game is in: "FINISH"; a game that reached the jackpot ends at
// once, any other offers more balls (`offerKind`, Global::AD_...).
template <class Table>
Sequence FinishOrOffer(ChanceHost& host, Table* table, int32_t offerKind) {
    co_await Wait(0.5f);
    co_await host.playFinishCaption();
    co_await Wait(3.0f);
    if (table == nullptr) co_return;
    if (table->isGotoJackPotGame()) {
        table->onEndGame();
        co_return;
    }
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

// The header shows what was won; extra balls that were paid for close with "FINISH" too.
inline Sequence ShowWhatWasWon(ChanceHost& host) {
    host.refreshCoins();
    host.refreshEggTray();
    co_await Wait(0.5f);
    if (host.takePaidExtraBalls()) co_await host.playFinishCaption();
    co_await Wait(1.0f);
}

// The normal table again, with everything the game paid saved.
inline void BackToTable(ChanceHost& host) {
    host.backToNormalTable();
    host.wallet().Save();
}

}  // namespace eggspin::ChanceEnding
