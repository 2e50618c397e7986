#pragma once
// The round as plain data: the four stakes and winnings by game, the ball counts
// and what the round pays. The controller owns one and keeps the screens; the
// side games reach it through their host.
#include <cstdint>

namespace eggspin {

class Round {
public:
    // One diamond for every this many coins won in a round.
    static constexpr int32_t COINS_PER_DIAMOND = 150;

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

    // What the round pays at its end: every game's winnings and the diamond bonus on them.
    struct Payout {
        int32_t coins = 0;
        int32_t diamonds = 0;
    };
    Payout payout() const { return {TotalResult(), TotalResult() / COINS_PER_DIAMOND}; }
};

}  // namespace eggspin
