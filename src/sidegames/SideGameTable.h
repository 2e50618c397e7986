#pragma once
// What every side-game table offers the round controller.
#include <array>
#include <cstdint>

#include "core/Global.h"
#include "platform/Component.h"

namespace eggspin {

class SideGameTable : public Component {
public:
    // Egg kinds won this round, in the order won; -1 for none.
    std::array<int32_t, 2> nGetEggs{Global::EGG_NONE, Global::EGG_NONE};

    // Prepares the board for a new round (every table reset).
    virtual void init() = 0;
    // The round begins.
    virtual void StartGame() = 0;
    // A landed number 1..25 of the running round.
    virtual void setHoledNumber(int32_t number) = 0;
};

}  // namespace eggspin
