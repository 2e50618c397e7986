/*
 * Gives each service a single access point: an installed object answers while its pointer is set,
 * and the built-in default answers while it is null. Install only swaps the pointer, so the next
 * getter call sees the change.
 */
#include "platform/Services.h"

namespace eggspin {
namespace {

struct Defaults {
    Pcg32Random random;
    StderrLog log;
    MemoryPreferenceStore prefs;
    SystemWallClock clock;
    SystemUrlOpener url;
    MainThreadQueue queue;
    NoHaptics haptics;
};

// Built on the first call that needs a default, so even code running during static initialisation
// finds them constructed.
Defaults& defaults() {
    static Defaults d;
    return d;
}

IRandom* gRandom = nullptr;
ILog* gLog = nullptr;
IPreferenceStore* gPrefs = nullptr;
IWallClock* gClock = nullptr;
IUrlOpener* gUrl = nullptr;
IHaptics* gHaptics = nullptr;
ISaveCarrier* gCarrier = nullptr;

}  // namespace

IRandom& Services::Random() { return gRandom ? *gRandom : defaults().random; }
ILog& Services::Log() { return gLog ? *gLog : defaults().log; }
IPreferenceStore& Services::Prefs() { return gPrefs ? *gPrefs : defaults().prefs; }
IWallClock& Services::Clock() { return gClock ? *gClock : defaults().clock; }
IUrlOpener& Services::Url() { return gUrl ? *gUrl : defaults().url; }
// Has no pointer to replace, so the queue stays the same object for the whole run.
MainThreadQueue& Services::MainThread() { return defaults().queue; }
IHaptics& Services::Haptics() { return gHaptics ? *gHaptics : defaults().haptics; }
// Has no default to fall back on, so callers must check for null.
ISaveCarrier* Services::Carrier() { return gCarrier; }

void Services::Install(IRandom* random) { gRandom = random; }
void Services::Install(ILog* log) { gLog = log; }
void Services::Install(IPreferenceStore* prefs) { gPrefs = prefs; }
void Services::Install(IWallClock* clock) { gClock = clock; }
void Services::Install(IUrlOpener* url) { gUrl = url; }
void Services::Install(IHaptics* haptics) { gHaptics = haptics; }
void Services::Install(ISaveCarrier* carrier) { gCarrier = carrier; }

}  // namespace eggspin
