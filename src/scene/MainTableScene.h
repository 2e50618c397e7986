#pragma once
// Builds the whole game scene: the canvas with the header, disk view, ball
// history, side-game selector and tables, bet and result windows, tray,
// menu, popups and offers; and the 3D table with the disk and its panels.
#include "platform/World.h"

namespace eggspin {

class GeneralGameUIManager;
class ScriptedLandings;

struct GameScene {
    SceneObject* canvas = nullptr;
    SceneObject* table = nullptr;
    GeneralGameUIManager* controller = nullptr;
};

namespace scene {

// The world's components are awakened by the first frame; the profile loads first.
// `taps`: the game is played by touch (the page): the help speaks of taps, not keys.
GameScene BuildGame(World& world, bool taps = false);

// Disk geometry in world units.
inline constexpr float kPanelRingRadius = 5.0f;
inline constexpr float kLaunchRadius = 6.3f;
inline constexpr float kLedRadius = 6.05f;
// The whole bowl (radius 7.8) fits the disk view's 235 units: its rim is round, never cut.
inline constexpr float kTableUnitsPerWorld = 30.0f;

}  // namespace scene
}  // namespace eggspin
