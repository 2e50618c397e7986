#pragma once
// One run of the game: the services, the World and the whole scene built on
// it. The window front-end and the headless runner both drive a session.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/WallClock.h"
#include "platform/World.h"

namespace eggspin {

class IAdNetwork;
class IAudio;
class IHaptics;
class MainGameManager;
class TextTable;
class ISaveCarrier;
class IUrlOpener;
class GeneralGameUIManager;
class DiamonGameUIManager;
class EggChanceUIManager;
class ScriptedLandings;
class SimulatedAdNetwork;
class VideoOverlay;

struct SessionOptions {
    std::string profileDir;        // empty: keep the profile in memory (tests)
    uint64_t seed = 0;             // 0: seed from the clock
    bool scriptedLandings = true;  // false: the physical table, when built
    bool verbose = false;
    ILog* log = nullptr;                  // nullptr: standard error
    IWallClock* clock = nullptr;          // nullptr: the system clock
    IPreferenceStore* store = nullptr;    // overrides profileDir when set
    IAdNetwork* adNetwork = nullptr;      // nullptr: a simulated network that the session owns
    IHaptics* haptics = nullptr;          // nullptr: the device does not vibrate
    // What the system or browser says: its language ("zh_CN.UTF-8", "ja-JP"; empty: English)
    // and whether it asks for less motion. The player's choices in the menu come first.
    std::string systemLocale;
    bool systemReducesMotion = false;
    ISaveCarrier* saveCarrier = nullptr;  // the menu's EXPORT SAVE and IMPORT SAVE (the page's)
    // Where SUPPORT hands its address. nullptr: the system's browser (xdg-open; the page's new tab).
    // A session of its own keeps what an opener tells later to the session that handed the address on.
    IUrlOpener* urlOpener = nullptr;
    bool taps = false;                    // played by touch (the page): the help speaks of taps, not keys
};

class GameSession {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();

    World& world() { return *world_; }
    // The canvas (y up, origin at the centre, kCanvasWidth x kCanvasHeight units).
    SceneObject* CanvasRoot() const { return canvas_; }
    // The disk and balls, in world units, drawn top-down by the table camera.
    SceneObject* TableRoot() const { return table_; }

    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;

    void Step(double realSeconds) { world_->Step(realSeconds); }
    // The application was sent to the background / came back.
    void OnPause();
    void OnFocus();
    // Closing the program: the same path as a pause, so no progress is lost; a save that
    // fails then is tried again a few times before the program ends.
    void OnQuit();
    static constexpr int kQuitSaveRetries = 4;
    static constexpr std::chrono::milliseconds kQuitSaveRetryWait{100};

    // The texts of the language in use (the player's choice, else the system's).
    const TextTable& Texts() const;

    IPreferenceStore& Store() { return *store_; }
    // The profile directory asked for (empty when the save is kept in memory).
    const std::string& ProfileDir() const { return options_.profileDir; }
    // Set when another copy of the game holds the profile directory: what to tell the
    // player before closing (the session then runs on a store that never saves).
    const std::string& InUse() const { return inUse_; }
    ILog& Log() { return *log_; }
    GeneralGameUIManager* Controller() const { return controller_; }
    // A chance game's table once the game has first been opened (it wakes then); nullptr before.
    EggChanceUIManager* EggChanceTable() const;
    DiamonGameUIManager* DiamondTable() const;
    // The headless landing source (nullptr on the physical table).
    ScriptedLandings* Landings() const { return landings_.get(); }
    IAdNetwork& Ads() const { return *ads_; }
    // The session's own simulated network (nullptr when the options passed another).
    SimulatedAdNetwork* SimulatedAds() const { return ownedAds_.get(); }
    // The full-screen video of the simulated network, with its watch-or-close hook.
    VideoOverlay* Overlay() const { return overlay_; }

private:
    SessionOptions options_;
    std::unique_ptr<ILog> ownedLog_;
    std::unique_ptr<IWallClock> ownedClock_;
    std::unique_ptr<IPreferenceStore> ownedStore_;
    std::unique_ptr<IRandom> random_;
    ILog* log_ = nullptr;
    IWallClock* clock_ = nullptr;
    IPreferenceStore* store_ = nullptr;
    std::string inUse_;
    std::unique_ptr<ScriptedLandings> landings_;
    std::unique_ptr<IPhysics> tablePhysics_;  // the physical table, when built
    // Outlives the world: the controller holds the network's objects until it is gone.
    std::unique_ptr<SimulatedAdNetwork> ownedAds_;
    IAdNetwork* ads_ = nullptr;
    std::unique_ptr<World> world_;
    GeneralGameUIManager* controller_ = nullptr;
    MainGameManager* profile_ = nullptr;
    VideoOverlay* overlay_ = nullptr;
    SceneObject* canvas_ = nullptr;
    SceneObject* table_ = nullptr;
};

}  // namespace eggspin
