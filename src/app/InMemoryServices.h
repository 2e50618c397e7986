#pragma once
// A session's outside world kept in memory, for the screenshot tool, the
// benchmarks and the window tests: a memory log, a fake wall clock, a memory
// store and a scripted ad network. Declare it before the session it serves, so
// it outlives the session (the controller holds the network's objects).
#include <cstdint>

#include "app/GameSession.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/ads/ScriptedAdNetwork.h"

namespace eggspin {

struct InMemoryServices {
    // Options for a session on all of these, seeded so that its run repeats.
    SessionOptions Options(uint64_t seed) {
        // No profile folder: the memory store stands in for it.
        return {.profileDir = {}, .seed = seed, .log = &log, .clock = &clock, .store = &store, .adNetwork = &ads};
    }

    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    ScriptedAdNetwork ads;
};

}  // namespace eggspin
