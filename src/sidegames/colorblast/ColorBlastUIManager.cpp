#include "sidegames/colorblast/ColorBlastUIManager.h"

namespace eggspin {

// The board and its rules come with the table's own work; until then the
// table takes part in the round without winning anything.
void ColorBlastUIManager::init() {
    nGetEggs = {Global::EGG_NONE, Global::EGG_NONE};
    isFinished = false;
}
void ColorBlastUIManager::StartGame() { isFinished = true; }
void ColorBlastUIManager::setHoledNumber(int32_t) {}

}  // namespace eggspin
