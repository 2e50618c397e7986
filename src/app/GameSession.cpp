/*
 * Builds one playable session from its options and takes it down again. The constructor settles
 * the log, clock, store, random source and ad network, then publishes the services globally,
 * builds the scene on a new world and runs a zero-length step to start it. That order matters: the
 * services must be in their global slots before scene code looks for them, and the profile is
 * looked up only once the world has started. Pausing, focus and quitting are passed on to the
 * table's controller.
 */
#include "app/GameSession.h"

#include <thread>

#include "ads/VideoOverlay.h"
#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "core/GameTexts.h"
#include "core/MainGameManager.h"
#include "core/ProfileKeys.h"
#include "platform/ProfileDirectory.h"
#include "platform/Services.h"
#include "platform/ads/SimulatedAdNetwork.h"
#ifdef EGGSPIN_HAS_SQLITE
#include "platform/sqlite/ProfileStoreFactory.h"
#endif
#include "scene/MainTableScene.h"
#include "table/GeneralGameUIManager.h"
#include "table/ScriptedLandings.h"
#ifdef EGGSPIN_HAS_BULLET
#include "platform/bullet/BulletTable.h"
#endif

namespace eggspin {

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    // A log passed in is borrowed and must outlive the session; otherwise the session owns one.
    // Later code uses only the raw pointer. The clock, store and ad network follow the same
    // pattern, and the log comes first because opening the profile needs it.
    if (options_.log) {
        log_ = options_.log;
    } else {
        ownedLog_ = std::make_unique<StderrLog>(options_.verbose);
        log_ = ownedLog_.get();
    }
    if (options_.clock) {
        clock_ = options_.clock;
    } else {
        ownedClock_ = std::make_unique<SystemWallClock>();
        clock_ = ownedClock_.get();
    }
    if (options_.store) {
        store_ = options_.store;
    } else if (!options_.profileDir.empty()) {
#ifdef EGGSPIN_HAS_SQLITE
        ProfileOpening opening =
            OpenProfile(ProfileDirectory::Resolve(options_.profileDir), *log_, ProfileKeys::IsKnown);
        inUse_ = opening.inUse;
        if (opening.store) {
            ownedStore_ = std::move(opening.store);
        } else {
            // Another copy plays on this save: this one must not write a thing into it.
            auto unsaved = std::make_unique<MemoryPreferenceStore>();
            unsaved->FailSaves("the save is in use by another copy of the game");
            ownedStore_ = std::move(unsaved);
        }
#else
        log_->Warning("profile: this build keeps no save files; the profile lives in memory");
        ownedStore_ = std::make_unique<MemoryPreferenceStore>();
#endif
        store_ = ownedStore_.get();
    } else {
        ownedStore_ = std::make_unique<MemoryPreferenceStore>();
        store_ = ownedStore_.get();
    }
    // The seconds are widened to 64 bits before the multiplication, so nothing is cut off at 32
    // bits: a clock at 2 seconds gives 5308871522. Sessions started within the same second get the
    // same seed.
    const uint64_t seed = options_.seed ? options_.seed : static_cast<uint64_t>(clock_->UtcSeconds()) * 2654435761u;
    random_ = std::make_unique<Pcg32Random>(seed);

    Services::Install(log_);
    Services::Install(clock_);
    Services::Install(store_);
    Services::Install(random_.get());
    // Before the scene is built: the menu has a vibration switch only where the device vibrates.
    Services::Install(options_.haptics);
    Services::Install(options_.saveCarrier);  // the menu offers it when set
    Services::Install(options_.urlOpener);

    if (options_.adNetwork) {
        ads_ = options_.adNetwork;
    } else {
        SimulatedAdNetwork::Settings settings;
        settings.seed = seed;
        ownedAds_ = std::make_unique<SimulatedAdNetwork>(settings);
        ads_ = ownedAds_.get();
    }

    world_ = std::make_unique<World>();
    if (options_.scriptedLandings) {
        landings_ = std::make_unique<ScriptedLandings>();
        world_->SetPhysics(landings_.get());
    } else {
#ifdef EGGSPIN_HAS_BULLET
        tablePhysics_ = std::make_unique<BulletTable>();
        world_->SetPhysics(tablePhysics_.get());
#else
        log_->Write(LogLevel::Warning, "physics: this build has no physical table; balls will not land");
#endif
    }
    const GameScene scene = scene::BuildGame(*world_, options_.taps);
    canvas_ = scene.canvas;
    table_ = scene.table;
    controller_ = scene.controller;
    // The network is in place before the controller starts and sets its ads up.
    if (controller_) controller_->adNetwork = ads_;
    overlay_ = world_->FindComponent<VideoOverlay>();
    // The cast gives null for any other kind of network, leaving the overlay unconnected. It looks
    // at the network in use, not at who owns it, so a simulated one passed in through the options
    // is connected too.
    if (overlay_) overlay_->network = dynamic_cast<SimulatedAdNetwork*>(ads_);
    // Wake and start everything: the profile loads, the table resets.
    world_->Step(0);
    profile_ = world_->FindComponent<MainGameManager>();
    if (profile_) {
        profile_->systemLanguage = LanguageOfLocale(options_.systemLocale);
        profile_->systemReducesMotion = options_.systemReducesMotion;
        // Texts() goes through profile_, so this line must follow both the lookup and the setting
        // of the system language.
        log_->Info("Language:" + std::string(Texts().Code()) + (profile_->language ? " (chosen)" : " (the system's)"));
    }
}

namespace {
// A door can hold its table before the player has opened that game, so a set pointer is not
// enough: the table must also have woken and still be alive.
template <class Table>
Table* wokenOrNull(Table* table) {
    return table && table->IsAwakeAndAlive() ? table : nullptr;
}
}  // namespace

EggChanceUIManager* GameSession::EggChanceTable() const {
    return controller_ && controller_->eggChanceDoor ? wokenOrNull(controller_->eggChanceDoor->table) : nullptr;
}

DiamonGameUIManager* GameSession::DiamondTable() const {
    return controller_ && controller_->diamondDoor ? wokenOrNull(controller_->diamondDoor->table) : nullptr;
}

const TextTable& GameSession::Texts() const {
    return TextsOf(profile_ ? profile_->LanguageInUse() : Language::English);
}

// The world goes first, while the services its components may call are still installed. The slots
// are emptied next because the owned services are members that die after this body, which would
// leave the slots dangling. The casts pick the overload, as a bare nullptr would fit several.
GameSession::~GameSession() {
    world_.reset();
    Services::Install(static_cast<IRandom*>(nullptr));
    Services::Install(static_cast<ISaveCarrier*>(nullptr));
    Services::Install(static_cast<IPreferenceStore*>(nullptr));
    Services::Install(static_cast<IWallClock*>(nullptr));
    Services::Install(static_cast<ILog*>(nullptr));
    Services::Install(static_cast<IHaptics*>(nullptr));
    Services::Install(static_cast<IUrlOpener*>(nullptr));
}

void GameSession::OnPause() {
    if (controller_) controller_->OnApplicationPause(true);
}

void GameSession::OnFocus() {
    if (controller_) controller_->OnApplicationFocus(true);
}

void GameSession::OnQuit() {
    OnPause();
    // The last save is the one nothing comes after: a disk that failed it once may take it
    // a moment later.
    for (int attempt = 0; attempt < kQuitSaveRetries && !store_->SaveProblem().empty(); ++attempt) {
        // The wait grows with each attempt, 100, 200, 300, then 400 ms, so a store that keeps
        // failing blocks the calling thread for about a second in all.
        std::this_thread::sleep_for(kQuitSaveRetryWait * (attempt + 1));
        if (store_->Flush()) log_->Info("profile: the last save succeeded on retry " + std::to_string(attempt + 1));
    }
}

}  // namespace eggspin
