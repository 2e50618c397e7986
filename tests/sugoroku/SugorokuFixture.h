#pragma once
// A world with the Sugoroku table built by its scene builder, a round
// controller that only serves the table's calls (its start-up never runs) and
// a seeded random source. Tests put the bus on a square, land numbers and run
// the moves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "platform/Sprite.h"
#include "platform/World.h"
#include "scene/SugorokuScene.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::sugoroku_test {

using G = GeneralGameUIManager;
using S = SugorokuUIManager;
using Square = SugorokuUIManager::Square;

inline std::string describe(Square s) {
    return "Line" + std::to_string(s.line + 1) + " square " + std::to_string(s.index);
}

struct Services_ {
    explicit Services_(uint64_t seed) : random(seed) {
        Services::Install(&random);
        Services::Install(&log);
        Services::Install(&prefs);
    }
    ~Services_() {
        Services::Install(static_cast<IRandom*>(nullptr));
        Services::Install(static_cast<ILog*>(nullptr));
        Services::Install(static_cast<IPreferenceStore*>(nullptr));
    }
    Pcg32Random random;
    MemoryLog log;
    MemoryPreferenceStore prefs;
};

class SugorokuFixture : public ::testing::Test {
protected:
    static constexpr double kFps = 60.0;

    SugorokuFixture() : services(21) {
        // The controller sits on an inactive object: its start-up and frame tick stay out of the way.
        SceneObject* hub = world.CreateObject("Controller");
        hub->SetActive(false);
        controller = hub->AddComponent<GeneralGameUIManager>();
        G::ME = controller;

        SceneObject* item = world.CreateObject("Sugoroku");
        table = scene::BuildSugorokuTable(item);
        world.AwakePending();

        profile = MainGameManager::Instance();
        profile->nPlayerGetEggs.fill(Global::EGG_NONE);
        newRound(0);
    }

    // A reset and a round start with the stake, as the controller does them.
    void newRound(int32_t stake) {
        G::nSugorokuBet = stake;
        G::nSugorokuBetResult = 0;
        controller->isStartGame = false;
        table->init();
        controller->isStartGame = true;
        table->StartGame();
        world.RunFor(0.6, kFps);  // past the fade-in and the egg's drop
    }

    void placeBus(Square s) {
        table->nCurrentLine = s.line;
        table->nCurrentIndex = s.index;
        table->BusItem->localPosition = table->squarePosition(s);
    }

    void land(int32_t number) { table->setHoledNumber(number); }

    // Runs until every taken-in move has ended, and a frame more for the egg check; the game time it took.
    double runMovesOut() {
        const double from = world.Now();
        EXPECT_TRUE(world.RunUntil([&] { return !table->isBusMoving(); }, 60, kFps)) << "the bus never stopped";
        const double took = world.Now() - from;
        world.Step(1.0 / kFps);
        return took;
    }

    Square busSquare() const { return {table->nCurrentLine, table->nCurrentIndex}; }
    SceneObject* square(Square s) const { return table->squareAt(s); }
    Sprite* eggSprite() const { return table->EggsSet->GetComponent<Sprite>(); }
    std::string noticeText() const { return table->BingoWinNotice->Find("Coins/Value")->GetComponent<Label>()->text; }

    World world;
    Services_ services;
    GeneralGameUIManager* controller = nullptr;
    SugorokuUIManager* table = nullptr;
    MainGameManager* profile = nullptr;
};

}  // namespace eggspin::sugoroku_test
