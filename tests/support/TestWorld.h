#pragma once
// The whole game, headless: the real scene and controller on a virtual clock,
// with a memory store, a fake wall clock, a memory log, a seeded random source,
// scripted landings and a scripted ad network. Tests tap buttons by path, feed
// landings, raise ad events, advance time and read what a player would see.
#include <functional>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "core/MainGameManager.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "table/GeneralGameUIManager.h"
#include "table/ScriptedLandings.h"

namespace eggspin {
class DiamonGameUIManager;
class EggChanceUIManager;
class FastButton;
class JackPotUIManager;
class LevelUPGameUIManager;
class NormalGameManager;
}  // namespace eggspin

namespace eggspin::test {

class TestWorld {
public:
    static constexpr double kFps = 60.0;

    // `carrier`: the platform's way of carrying the save as a file (the page's), none by default.
    explicit TestWorld(uint64_t seed = 12345, std::function<void(MemoryPreferenceStore&)> seedStore = {},
                       ISaveCarrier* carrier = nullptr);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return session_->world(); }
    GameSession& session() { return *session_; }
    GeneralGameUIManager& controller() { return *session_->Controller(); }
    Round& round() { return controller().round; }
    // The table's own widgets and the chance games' tables, as the scene builder wired them.
    NormalGameManager& selector();
    FastButton& fastButton();
    EggChanceUIManager& eggChanceTable();
    JackPotUIManager& jackPotTable();
    LevelUPGameUIManager& levelUpTable();
    DiamonGameUIManager& diamondTable();
    MainGameManager& profile() { return *MainGameManager::Instance(); }
    ScriptedLandings& landings() { return *session_->Landings(); }
    MemoryPreferenceStore& store() { return services_.store; }
    FakeWallClock& clock() { return services_.clock; }
    MemoryLog& log() { return services_.log; }
    // Nothing loads or plays by itself: the test raises the network's events.
    ScriptedAdNetwork& ads() { return services_.ads; }
    // The world plays as on a phone that vibrates: what it was asked to play.
    RecordingHaptics& haptics() { return services_.haptics; }
    // Where SUPPORT's address goes: recorded, and told to fail as the test asks; no browser is started.
    RecordingUrlOpener& browser() { return services_.browser; }

    // An object by its path below the canvas ("BetWindow/BetUpBtn"); fails the test when missing.
    SceneObject* Find(std::string_view path);
    Label* LabelAt(std::string_view path);
    std::string Text(std::string_view path);
    bool Shown(std::string_view path);  // active in the hierarchy

    // A tap on the button at path, through input routing (press, release, click); one frame.
    void Tap(std::string_view path);
    void Press(std::string_view path);
    void Release(std::string_view path);
    // Whether the button at path is shown and enabled.
    bool Tappable(std::string_view path);
    // Which button a tap on the object reaches, the window on top and the moment: a failed tap explains itself.
    std::string WhatTakesATapOn(SceneObject* o);

    void Run(double seconds) { world().RunFor(seconds, kFps); }
    void Frame() { world().Step(1.0 / kFps); }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        return world().RunUntil(done, maxSeconds, kFps);
    }

    // Stakes on the four side games, set directly (on the world built last).
    static void SetStakes(int32_t bingoLand, int32_t sugoroku, int32_t rockCrush, int32_t colorBlast);
    // Scripts the next landings (number, delay after launch).
    void Script(std::initializer_list<std::pair<int32_t, float>> landings);
    // Where a tap on the object lands.
    Vec2 CanvasPoint(SceneObject* o);

private:
    InMemoryServices services_;  // outlives the session, whose controller holds the network's objects
    std::unique_ptr<GameSession> session_;
};

// The round of the world built last: a test plays one world at a time.
Round& CurrentRound();

}  // namespace eggspin::test

namespace eggspin {
using test::CurrentRound;
}
