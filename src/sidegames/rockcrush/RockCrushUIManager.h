#pragma once
// The RockCrush table of a normal round.
#include "sidegames/SideGameTable.h"

namespace eggspin {

class RockCrushUIManager : public SideGameTable {
public:
    static inline RockCrushUIManager* ME = nullptr;
    bool isPresent = false;
    bool isCheckEmptyAll() const { return emptyAll_; }

    void Awake() override { ME = this; }
    void init() override;
    void StartGame() override;
    void setHoledNumber(int32_t number) override;

private:
    bool emptyAll_ = false;
};

}  // namespace eggspin
