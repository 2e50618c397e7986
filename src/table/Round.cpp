#include "table/Round.h"

#include "core/Global.h"

namespace eggspin {
namespace {

// One of a side game's four fields by its identifier; nullptr for any other game.
int32_t* sideGameField(int32_t gameID, int32_t& bingoLand, int32_t& sugoroku, int32_t& rockCrush, int32_t& colorBlast) {
    switch (gameID) {
        case Global::GEME_BINGOLAND:
            return &bingoLand;
        case Global::GEME_SUGOROKU:
            return &sugoroku;
        case Global::GEME_ROCKCRUSH:
            return &rockCrush;
        case Global::GEME_COLORBLAST:
            return &colorBlast;
        default:
            return nullptr;
    }
}

}  // namespace

int32_t* Round::StakeOf(int32_t gameID) {
    return sideGameField(gameID, nBingoLandBet, nSugorokuBet, nRockCrushBet, nColorBlastBet);
}

int32_t* Round::ResultOf(int32_t gameID) {
    return sideGameField(gameID, nBingoLandBetResult, nSugorokuBetResult, nRockCrushBetResult, nColorBlastBetResult);
}

}  // namespace eggspin
