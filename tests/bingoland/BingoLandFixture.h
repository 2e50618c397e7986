#pragma once
// The BingoLand table on the shared side-game set-up, with a speed button.
// Cells are addressed by card position; the numbers come from the card the
// table dealt.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "scene/BingoLandScene.h"
#include "sidegames/bingoland/BingoLandEngine.h"
#include "sidegames/bingoland/BingoLandUIManager.h"
#include "support/SideGameFixture.h"
#include "table/FastButton.h"

namespace eggspin::bingoland_test {

using E = BingoLandEngine;

class BingoLandFixture : public test::SideGameFixture<BingoLandUIManager> {
protected:
    explicit BingoLandFixture(uint64_t seed = 11) : SideGameFixture(seed) {
        speed = world.CreateObject("FastButton")->AddComponent<FastButton>();
        host.speedButton = speed;
        buildTable("BingoLand", BuildBingoLandTable);
        host.landed = 0;
        resetTable(host.stakes[Global::GEME_BINGOLAND], host.winnings[Global::GEME_BINGOLAND]);
    }

    void setStake(int32_t stake) { host.stakes[Global::GEME_BINGOLAND] = stake; }

    // Starts the round as the round controller does.
    void startRound() {
        host.roundRunning = true;
        table->StartGame();
        world.Step(1.0 / 60);  // wakes the turn buttons
    }

    // A landed ball, counted as the controller counts it.
    void land(int32_t number) {
        ++host.landed;
        table->setHoledNumber(number);
    }
    // A landed ball scored at once (not the third ball of the round).
    void score(int32_t number) {
        host.landed = 1;
        table->setHoledNumber(number);
    }

    static int32_t numberAt(int32_t row, int32_t col) { return E::NumberMap(row, col); }

    SceneObject* cell(int k) const { return table->NumberObjSet->child(size_t(k)); }
    static int32_t shownNumber(const SceneObject* cell) {
        return std::stoi(cell->Find("Number")->GetComponent<Label>()->text);
    }
    // The card position a cell object stands on, from its local position.
    static std::pair<int32_t, int32_t> placeOf(const SceneObject* cell) {
        const int col = int(std::lround(cell->localPosition.x / BingoLandUIManager::CELL_PITCH_X)) + 2;
        const int row = 2 - int(std::lround(cell->localPosition.y / BingoLandUIManager::CELL_PITCH_Y));
        return {row, col};
    }
    // The cell object that shows the number.
    SceneObject* cellShowing(int32_t number) const {
        for (int k = 0; k < 25; ++k)
            if (shownNumber(cell(k)) == number) return cell(k);
        return nullptr;
    }

    // Every cell object stands where the engine has its number, with the engine's status shown.
    void expectCardAgrees() const {
        for (int k = 0; k < 25; ++k) {
            SceneObject* c = cell(k);
            const auto [row, col] = placeOf(c);
            ASSERT_TRUE(row >= 0 && row < 5 && col >= 0 && col < 5) << "cell " << k << " off the card";
            EXPECT_EQ(shownNumber(c), numberAt(row, col)) << "at (" << row << ", " << col << ")";
            const char* expectedBg[] = {"NormalBg", "BallInBg", "IndicateBG", "SelBingoBG"};
            const int32_t status = E::StatusMap(row, col);
            for (int s = 0; s < 4; ++s)
                EXPECT_EQ(IsShown(c->Find(expectedBg[s])), s == status)
                    << expectedBg[s] << " at (" << row << ", " << col << ")";
        }
    }

    SceneObject* holder(int row) const { return table->EggsSet[size_t(row)]; }
    SceneObject* egg(int row) const { return holder(row)->Find("InitialEgg"); }
    // Puts an egg of a known kind on a row, as the round start does.
    void putEgg(int row, int32_t kind) {
        Show(holder(row));
        Show(egg(row));
        egg(row)->GetComponent<Sprite>()->spriteName = std::string(Global::EGG_SPRITE_NAME[size_t(kind)]);
    }

    SceneObject* turnButton(int part) const { return table->RotatePart->Find(std::to_string(part)); }
    // A tap on a turn button as the player makes it, through input routing.
    void tap(SceneObject* target) {
        const Vec3 at = target->WorldPosition();
        world.InputState().PointerDown({at.x, at.y});
        world.InputState().PointerUp({at.x, at.y});
        world.Step(1.0 / 60);
    }

    FastButton* speed = nullptr;
};

}  // namespace eggspin::bingoland_test
