#pragma once
// One side-game table built by its scene builder in a world of its own, on a
// recording round (stakes, winnings and ball counts the test sets), with a
// seeded random source, a memory log and a memory store. Each side game's
// fixture builds its table on this and adds what its tests look at.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "support/RecordingRoundHost.h"
#include "support/SeededServices.h"

namespace eggspin::test {

// The seeded random source and the log, with a memory store besides, installed for its lifetime.
struct SideGameServices : testing::SeededServices {
    explicit SideGameServices(uint64_t seed) : SeededServices(seed) { Services::Install(&prefs); }
    ~SideGameServices() { Services::Install(static_cast<IPreferenceStore*>(nullptr)); }

    MemoryPreferenceStore prefs;
};

template <class TableT>
class SideGameFixture : public ::testing::Test {
protected:
    explicit SideGameFixture(uint64_t seed) : services(seed) {}

    // Builds the table on a new object of that name, wakes it and empties the player's egg tray.
    void buildTable(const char* name, TableT* (*build)(SceneObject*, SideGameHost&)) {
        table = build(world.CreateObject(name), host);
        world.AwakePending();
        profile = MainGameManager::Instance();
        profile->nPlayerGetEggs.fill(Global::EGG_NONE);
    }

    // Clears the game's stake and winnings, resets the table and runs past its fade-in.
    void resetTable(int32_t& stake, int32_t& winnings) {
        stake = 0;
        winnings = 0;
        table->init();
        world.RunFor(0.6);
    }

    // The coins the win notice shows.
    std::string noticeText() const {
        return table->BingoWinNotice->Find("Coins/Value")->template GetComponent<Label>()->text;
    }

    RecordingRoundHost host;  // first made, last gone: the tables call it until the world is gone
    World world;
    SideGameServices services;
    TableT* table = nullptr;
    MainGameManager* profile = nullptr;
};

}  // namespace eggspin::test
