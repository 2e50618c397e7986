#pragma once
// The ColorBlast table of a normal round.
#include "sidegames/SideGameTable.h"

namespace eggspin {

class ColorBlastUIManager : public SideGameTable {
public:
    static inline ColorBlastUIManager* ME = nullptr;
    bool isFinished = false;

    void Awake() override { ME = this; }
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

};

}  // namespace eggspin
