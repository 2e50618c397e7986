#pragma once
// The Sugoroku table of a normal round.
#include "sidegames/SideGameTable.h"

namespace eggspin {

class SugorokuUIManager : public SideGameTable {
public:
    static inline SugorokuUIManager* ME = nullptr;

    void Awake() override { ME = this; }
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

};

}  // namespace eggspin
