#pragma once
// The steps every side-game table takes when the player wins one of its eggs.
#include <array>
#include <cstdint>

namespace eggspin {

class SideGameHost;
class SceneObject;
class Sprite;

// Hands out the egg that eggSprite shows: its kind (read back from the sprite
// name) goes into the player's egg slots and into the table's record of the
// round (first free entry of nGetEggs, else the second), eggObject is taken off
// the board and the round's egg tray is refreshed, all in this frame. Returns the kind,
// or EGG_NONE when there is no sprite to read it from.
int32_t awardEgg(SideGameHost& host, std::array<int32_t, 2>& nGetEggs, const Sprite* eggSprite, SceneObject* eggObject);

}  // namespace eggspin
