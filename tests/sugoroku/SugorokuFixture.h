#pragma once
// The Sugoroku table on the shared side-game set-up. Tests put the bus on a
// square, land numbers and run the moves out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "scene/SugorokuScene.h"
#include "sidegames/sugoroku/SugorokuUIManager.h"
#include "support/SideGameFixture.h"

namespace eggspin::sugoroku_test {

using S = SugorokuUIManager;
using Square = SugorokuUIManager::Square;

inline std::string describe(Square s) {
    return "Line" + std::to_string(s.line + 1) + " square " + std::to_string(s.index);
}

class SugorokuFixture : public test::SideGameFixture<SugorokuUIManager> {
protected:
    static constexpr double kFps = 60.0;

    SugorokuFixture() : SideGameFixture(21) {
        buildTable("Sugoroku", scene::BuildSugorokuTable);
        newRound(0);
    }

    // A reset and a round start with the stake, as the controller does them.
    void newRound(int32_t stake) {
        host.stakes[Global::GEME_SUGOROKU] = stake;
        host.winnings[Global::GEME_SUGOROKU] = 0;
        host.roundRunning = false;
        table->init();
        host.roundRunning = true;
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
};

}  // namespace eggspin::sugoroku_test
