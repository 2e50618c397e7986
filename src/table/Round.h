#pragma once
// The round as plain data: the four stakes and winnings by game, the ball counts
// and what the round pays. The controller owns one and keeps the screens; the
// side games reach it through their host.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Global.h"

namespace eggspin {

class Round {
public:
    int32_t nBingoLandBet = 0, nSugorokuBet = 0, nRockCrushBet = 0, nColorBlastBet = 0;
    int32_t nBingoLandBetResult = 0, nSugorokuBetResult = 0, nRockCrushBetResult = 0, nColorBlastBetResult = 0;
    // Balls landed in the running round or chance game; balls launched onto the disk.
    int32_t nCurrentBallIndex = 0;
    int32_t nLunchedBalls = 0;

    // The stake and the winnings of a side game by its identifier (nullptr for other games).
    int32_t* StakeOf(int32_t gameID);
    const int32_t* StakeOf(int32_t gameID) const { return const_cast<Round*>(this)->StakeOf(gameID); }
    int32_t* ResultOf(int32_t gameID);
    const int32_t* ResultOf(int32_t gameID) const { return const_cast<Round*>(this)->ResultOf(gameID); }

    int32_t TotalStake() const { return nBingoLandBet + nSugorokuBet + nRockCrushBet + nColorBlastBet; }
    int32_t TotalResult() const {
        return nBingoLandBetResult + nSugorokuBetResult + nRockCrushBetResult + nColorBlastBetResult;
    }

    void ClearStakes() { nBingoLandBet = nSugorokuBet = nRockCrushBet = nColorBlastBet = 0; }
    void ClearWinnings() { nBingoLandBetResult = nSugorokuBetResult = nRockCrushBetResult = nColorBlastBetResult = 0; }

    // A ball's first touch of a numbered panel: the panel's number and the ball's launch index.
    struct Landing {
        int32_t number = 0;
        int32_t ball = 0;
    };
    // The balls put their landings here during the physics step; the controller takes
    // them, in the order they came, once the step is done.
    void PushLanding(Landing landing) { landings_.push_back(landing); }
    // Hands every waiting landing to `take`, oldest first, and empties the queue.
    template <class Take>
    void DrainLandings(Take&& take) {
        // By index: a landing taken may lead to another one being pushed.
        for (size_t i = 0; i < landings_.size(); ++i) take(landings_[i]);
        landings_.clear();
    }

    // What the round pays at its end: every game's winnings and the diamond bonus on them.
    struct Payout {
        int32_t coins = 0;
        int32_t diamonds = 0;
    };
    Payout payout() const { return {TotalResult(), TotalResult() / Global::COINS_PER_DIAMOND}; }

private:
    std::vector<Landing> landings_;
};

}  // namespace eggspin
