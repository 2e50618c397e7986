#pragma once
// A session's outside world kept in memory, for the screenshot tool, the
// benchmarks and the window tests: a memory log, a fake wall clock, a memory
// store and a scripted ad network. Declare it before the session it serves, so
// it outlives the session (the controller holds the network's objects).
#include <cstdint>

#include "app/GameSession.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/ads/ScriptedAdNetwork.h"

namespace eggspin {

struct InMemoryServices {
    // Options for a session on all of these, seeded so that its run repeats.
    SessionOptions Options(uint64_t seed) {
        // No profile folder: the memory store stands in for it.
        SessionOptions options;
        options.seed = seed;
        options.log = &log;
        options.clock = &clock;
        options.store = &store;
        options.adNetwork = &ads;
        return options;
    }

    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    ScriptedAdNetwork ads;
    RecordingHaptics haptics;  // a phone's, for the sessions that want one
};

}  // namespace eggspin
