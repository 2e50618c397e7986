/*
 * Paces the last steps of a ball chance game with waits and captions, then puts the normal table
 * back and saves the wallet.
 */
#include "chance/ChanceEnding.h"

#include "core/Wallet.h"

namespace eggspin::ChanceEnding {

Sequence PlayFinish(ChanceHost& host) {
    co_await Wait(0.5f);
    co_await host.playFinishCaption();
    co_await Wait(3.0f);
}

Sequence CloseTheBalls(ChanceHost& host) {
    co_await Wait(0.5f);
    if (host.takePaidExtraBalls()) co_await host.playFinishCaption();
    co_await Wait(1.0f);
}

void BackToTable(ChanceHost& host) {
    host.backToNormalTable();
    host.wallet().Save();
}

}  // namespace eggspin::ChanceEnding
