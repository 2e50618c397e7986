#pragma once
// The level-up game's door: entry after a level rise and the hand-back (or on
// to the egg chance). Its table is LevelUPGameUIManager, built by scene/LevelUpScene.
#include "core/ChanceDoor.h"
#include "platform/Component.h"

namespace eggspin {

class LevelUPGameUIManager;
class ChanceHost;

class LevelUpDoor : public Component, public ChanceDoor {
public:
    static constexpr const char* TypeName = "LevelUpDoor";

    // Wired by the scene builder; the door sits on the round's object.
    ChanceHost* host = nullptr;
    LevelUPGameUIManager* table = nullptr;

    void initLevelUpGame();
    void enterTable() override;
    void onLanding(int32_t number) override;
    void onGameOver() override { LevelUpGameEnd(); }

    void LevelUpGameEnd();
    Sequence ActiveEndLevelUp();
};

}  // namespace eggspin
