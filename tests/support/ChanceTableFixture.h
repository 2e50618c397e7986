#pragma once
// One chance game's table built by its scene builder in a world of its own,
// with its door on an object of the round's, both on a recording round (ball
// counts the test sets, every call the game makes recorded), a seeded random
// source, a memory log and a memory store. A landing goes in as the round
// hands it on: counted first, then given to the door.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/MainGameManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/RecordingRoundHost.h"
#include "support/SideGameFixture.h"

namespace eggspin::test {

template <class TableT, class DoorT>
class ChanceTableFixture : public ::testing::Test {
protected:
    explicit ChanceTableFixture(uint64_t seed) : services(seed) {}

    // Builds the table on a new object of that name and its door on the round's object, and wakes them.
    void buildTable(const char* name, TableT* (*build)(SceneObject*, ChanceHost&)) {
        table = build(world.CreateObject(name), host);
        door = world.CreateObject("Round")->AddComponent<DoorT>();
        door->host = &host;
        door->table = table;
        world.AwakePending();
        profile = MainGameManager::Instance();
    }

    // A ball lands on `number`: the round counts it and hands it to the door.
    void land(int32_t number) {
        ++host.landed;
        door->onLanding(number);
    }

    RecordingRoundHost host;  // first made, last gone: the table calls it until the world is gone
    World world;
    SideGameServices services;
    TableT* table = nullptr;
    DoorT* door = nullptr;
    MainGameManager* profile = nullptr;
};

}  // namespace eggspin::test
