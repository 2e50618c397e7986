#pragma once
// A session's outside world kept in memory, for the screenshot tool, the
// benchmarks and the window tests: a memory log, a fake wall clock, a memory
// store, a scripted ad network and a browser that only records the addresses
// it is given (no real opener is started, so none can answer a later session). Declare it before the session it serves, so
// it outlives the session (the controller holds the network's objects).
#include <cstdint>

#include "app/GameSession.h"
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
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
        options.urlOpener = &browser;
        return options;
    }

    MemoryLog log;
    FakeWallClock clock;
    MemoryPreferenceStore store;
    ScriptedAdNetwork ads;
    RecordingUrlOpener browser;
    RecordingHaptics haptics;  // a phone's, for the sessions that want one
};

}  // namespace eggspin
