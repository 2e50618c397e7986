#include "sidegames/sugoroku/SugorokuUIManager.h"

namespace eggspin {

// The board and its rules come with the table's own work; until then the
// table takes part in the round without winning anything.
void SugorokuUIManager::init() { nGetEggs = {Global::EGG_NONE, Global::EGG_NONE}; }
void SugorokuUIManager::StartGame() {}
void SugorokuUIManager::setHoledNumber(int32_t) {}

}  // namespace eggspin
