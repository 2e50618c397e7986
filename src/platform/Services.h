#pragma once
// The services the game logic reaches: one instance of each, installed by the
// front-end (real backends) or by a test (memory and fake backends).
#include "platform/Haptics.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaveCarrier.h"
#include "platform/UrlOpener.h"
#include "platform/WallClock.h"

namespace eggspin {

class Services {
public:
    static IRandom& Random();
    static ILog& Log();
    static IPreferenceStore& Prefs();
    static IWallClock& Clock();
    static IUrlOpener& Url();
    static MainThreadQueue& MainThread();
    static IHaptics& Haptics();
    // Where the player can carry the save as a file; nullptr where the platform cannot.
    static ISaveCarrier* Carrier();

    // Installing nullptr puts the default back (seeded PCG, stderr, memory store,
    // system clock, system opener). The caller keeps ownership.
    static void Install(IRandom* random);
    static void Install(ILog* log);
    static void Install(IPreferenceStore* prefs);
    static void Install(IWallClock* clock);
    static void Install(IUrlOpener* url);
    static void Install(IHaptics* haptics);
    static void Install(ISaveCarrier* carrier);
};

}  // namespace eggspin
