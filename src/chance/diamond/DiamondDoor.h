#pragma once
// The diamond game's door: the table's diamond button, the entry and the
// hand-back (or on to the egg chance when the pot filled the tray). Its table
// is DiamonGameUIManager, built by scene/DiamondScene.
#include "core/ChanceDoor.h"
#include "platform/Component.h"

namespace eggspin {

class DiamonGameUIManager;
class ChanceHost;

class DiamondDoor : public Component, public ChanceDoor {
public:
    static constexpr const char* TypeName = "DiamondDoor";

    // Wired by the scene builder; the door sits on the round's object.
    ChanceHost* host = nullptr;
    DiamonGameUIManager* table = nullptr;

    void onDiamondGameBtn();
    void initDiamondGame();
    void enterTable() override;
    // The diamond game launches no balls.
    void onLanding(int32_t /*number*/) override {}
    void onGameOver() override { onDiamondGameEnd(); }
    void onDiamondGameEnd();
};

}  // namespace eggspin
