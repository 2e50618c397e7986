#pragma once
// What every side-game table offers the round, and what it holds of it.
#include <array>
#include <cstdint>

#include "core/Global.h"
#include "platform/Component.h"

namespace eggspin {

class SideGameHost;

class SideGameTable : public Component {
public:
    // The round this table plays in (wired by the scene builder).
    SideGameHost* host = nullptr;

    // Egg kinds won this round, in the order won; -1 for none.
    std::array<int32_t, 2> nGetEggs{Global::EGG_NONE, Global::EGG_NONE};

    // Prepares the board for a new round (every table reset).
    virtual void init() = 0;
    // The round begins.
    virtual void StartGame() = 0;
    // A landed number 1..25 of the running round.
    virtual void setHoledNumber(int32_t number) = 0;

    // Between rounds the prize labels follow the stake being set; in a round they keep
    // the round's stake.
    void Update() override;

protected:
    // The table's own stake, as the bet buttons set it.
    virtual int32_t stake() const = 0;
    // Puts the prizes of stake() on the table's labels.
    virtual void showStakePrizes() = 0;
    // The labels of the current stake now, whatever they showed (a round's start, a reset).
    void refreshStakePrizes() {
        stakeShown_ = stake();
        showStakePrizes();
    }

private:
    int32_t stakeShown_ = -1;  // the stake the labels show; -1: none yet
};

}  // namespace eggspin
