#include "sidegames/rockcrush/RockCrushUIManager.h"

namespace eggspin {

// The board and its rules come with the table's own work; until then the
// table takes part in the round without winning anything.
void RockCrushUIManager::init() { nGetEggs = {Global::EGG_NONE, Global::EGG_NONE}; }
void RockCrushUIManager::StartGame() {}
void RockCrushUIManager::setHoledNumber(int32_t) {}

}  // namespace eggspin
