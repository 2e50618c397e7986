#pragma once
// The RockCrush table on the shared side-game set-up. Tests deal the table a
// known field after the round start and follow the bulldozer frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "scene/RockCrushScene.h"
#include "sidegames/rockcrush/RockCrushEngine.h"
#include "sidegames/rockcrush/RockCrushUIManager.h"
#include "support/SideGameFixture.h"

namespace eggspin {

inline void PrintTo(RockCrushUIManager::Heading h, std::ostream* os) {
    static constexpr const char* kNames[] = {"left", "right", "up", "down"};
    *os << kNames[static_cast<int>(h)];
}

}  // namespace eggspin

namespace eggspin::rockcrush_test {

using E = RockCrushEngine;
using Table = RockCrushUIManager;
using Heading = RockCrushUIManager::Heading;

// A rock number no test lands: fills the cells a test does not care about.
constexpr int32_t kFiller = 25;

// What the bulldozer did while the test ran: every cell it entered, every turn
// it made, and the game time at which each queued number was done with.
struct TripLog {
    std::vector<std::pair<int32_t, int32_t>> cells;
    std::vector<Heading> headings;
    std::vector<double> doneAt;
};

class RockCrushFixture : public test::SideGameFixture<Table> {
protected:
    explicit RockCrushFixture(uint64_t seed = 7) : SideGameFixture(seed) {
        buildTable("RockCrush", scene::BuildRockCrushTable);
        resetTable(host.stakes[Global::GEME_ROCKCRUSH], host.winnings[Global::GEME_ROCKCRUSH]);
    }

    // A field of filler rocks with the bulldozer's start cell empty; `cells` are (row, col, code).
    static Grid<int32_t> fieldOf(std::initializer_list<std::tuple<int, int, int32_t>> cells, int32_t fill = kFiller) {
        Grid<int32_t> field(E::ROWS, E::COLS, fill);
        field(E::START_CELL.x, E::START_CELL.y) = E::CODE_EMPTY;
        for (const auto& [row, col, code] : cells) field(row, col) = code;
        return field;
    }

    // Starts the round at a stake and lays the known field on the table.
    void startRound(int32_t stake, const Grid<int32_t>& field) {
        host.stakes[Global::GEME_ROCKCRUSH] = stake;
        table->StartGame();
        ASSERT_TRUE(E::setNumberMap(field));
        table->updateNumberPanel();
    }

    // Lands the numbers and runs until the table is done with `played` of them, recording the trips.
    TripLog play(std::initializer_list<int32_t> numbers, int32_t played, double maxSeconds = 60) {
        for (int32_t n : numbers) table->setHoledNumber(n);
        return follow(played, maxSeconds);
    }
    TripLog follow(int32_t played, double maxSeconds = 60) {
        TripLog log;
        std::pair<int32_t, int32_t> at{table->nBuldozelRow, table->nBuldozelCol};
        Heading facing = table->heading;
        int32_t done = table->processBufferIndex;
        const double end = world.Now() + maxSeconds;
        while (table->processBufferIndex < played && world.Now() < end) {
            world.Step(1.0 / 60);
            const std::pair<int32_t, int32_t> now{table->nBuldozelRow, table->nBuldozelCol};
            if (now != at) log.cells.push_back(at = now);
            if (table->heading != facing) log.headings.push_back(facing = table->heading);
            for (; done < table->processBufferIndex; ++done) log.doneAt.push_back(world.Now());
        }
        EXPECT_GE(table->processBufferIndex, played) << "the trips did not finish in time";
        return log;
    }
    // Runs until the bulldozer stands on (row, col).
    void runUntilAt(int32_t row, int32_t col, double maxSeconds = 20) {
        ASSERT_TRUE(
            world.RunUntil([&] { return table->nBuldozelRow == row && table->nBuldozelCol == col; }, maxSeconds));
    }

    SceneObject* cell(int32_t row, int32_t col) const { return table->cellAt(row, col); }
    SceneObject* part(int32_t row, int32_t col, const char* name) const { return cell(row, col)->Find(name); }
    bool shown(int32_t row, int32_t col, const char* name) const { return IsShown(part(row, col, name)); }
    std::string coinLabel(int32_t row, int32_t col) const {
        return part(row, col, "Coin/Label")->GetComponent<Label>()->text;
    }

    // Every cell shows exactly what the engine's field holds.
    void expectFieldDrawn() const {
        for (int32_t row = 0; row < E::ROWS; ++row) {
            for (int32_t col = 0; col < E::COLS; ++col) {
                const int32_t code = E::NumberMap(row, col);
                const std::string where = "(" + std::to_string(row) + ", " + std::to_string(col) + ")";
                EXPECT_EQ(shown(row, col, "BG"), code != 0) << where;
                EXPECT_EQ(shown(row, col, "Number"), E::isRock(code)) << where;
                if (E::isRock(code)) {
                    EXPECT_EQ(part(row, col, "Number")->GetComponent<Label>()->text, std::to_string(code)) << where;
                }
                EXPECT_EQ(shown(row, col, "Egg"), code == E::CODE_EGG) << where;
                EXPECT_EQ(shown(row, col, "Present"), code == E::CODE_PRESENT) << where;
                EXPECT_EQ(shown(row, col, "Coin"), E::isCoin(code)) << where;
                EXPECT_EQ(shown(row, col, "Bomb"), E::isBomb(code)) << where;
                EXPECT_EQ(shown(row, col, "Rocket"), E::isRocket(code)) << where;
            }
        }
    }
};

}  // namespace eggspin::rockcrush_test
