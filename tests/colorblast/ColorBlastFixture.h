#pragma once
// The ColorBlast table on the shared side-game set-up. Tests start a round, lay
// a known board over the one the round dealt and feed landed numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Grid.h"
#include "core/MainGameManager.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/SceneOps.h"
#include "platform/Sprite.h"
#include "scene/ColorBlastScene.h"
#include "sidegames/colorblast/ColorBlastEngine.h"
#include "sidegames/colorblast/ColorBlastUIManager.h"
#include "support/SideGameFixture.h"

namespace eggspin::colorblast_test {

using E = ColorBlastEngine;

// Rows top to bottom: '.' empty, B G P R Y the colours, n a normal bomb, s a special bomb.
using Rows = std::vector<std::string>;
struct Numbered {
    int32_t row, col, number;
};

inline int32_t codeOf(char c) {
    switch (c) {
        case 'B':
            return E::COLOR_BLAST_BLUE;
        case 'G':
            return E::COLOR_BLAST_GREEN;
        case 'P':
            return E::COLOR_BLAST_PURPLE;
        case 'R':
            return E::COLOR_BLAST_RED;
        case 'Y':
            return E::COLOR_BLAST_YELLOW;
        case 'n':
            return E::COLOR_BLAST_BOMB_NOR;
        case 's':
            return E::COLOR_BLAST_BOMB_SPE;
        default:
            return E::COLOR_BLAST_NONE;
    }
}

// A full board on which no two neighbours match: (2 * row + col) mod 5.
inline Rows fullBoard() {
    const char colours[] = "BGPRY";
    Rows rows;
    for (int r = 0; r < E::ROWS; ++r) {
        std::string line;
        for (int c = 0; c < E::COLS; ++c) line += colours[(2 * r + c) % 5];
        rows.push_back(line);
    }
    return rows;
}

// Lays the board into the engine; true when it took.
inline bool layBoard(const Rows& rows, const std::vector<Numbered>& numbers) {
    if (rows.size() != size_t(E::ROWS)) return false;
    Grid<int32_t> colors(E::ROWS, E::COLS, E::COLOR_BLAST_NONE);
    for (int r = 0; r < E::ROWS; ++r) {
        if (rows[size_t(r)].size() != size_t(E::COLS)) return false;
        for (int c = 0; c < E::COLS; ++c) colors(r, c) = codeOf(rows[size_t(r)][size_t(c)]);
    }
    Grid<int32_t> numberMap(E::ROWS, E::COLS, 0);
    for (const Numbered& n : numbers) numberMap(n.row, n.col) = n.number;
    E::initBombMap();
    return E::setColorMap(colors) && E::setNumberMap(numberMap);
}

inline int emptyCells() {
    int empty = 0;
    for (int32_t code : E::ColorMap.Cells()) empty += code == E::COLOR_BLAST_NONE ? 1 : 0;
    return empty;
}

class ColorBlastFixture : public test::SideGameFixture<ColorBlastUIManager> {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ColorBlastFixture() : SideGameFixture(21) {
        buildTable("ColorBlast", scene::BuildColorBlastTable);
        resetTable(host.stakes[Global::GEME_COLORBLAST], host.winnings[Global::GEME_COLORBLAST]);
    }

    // Starts the round with a stake and lays a known board over the dealt one.
    void startRound(int32_t stake, const Rows& rows, const std::vector<Numbered>& numbers) {
        host.stakes[Global::GEME_COLORBLAST] = stake;
        table->StartGame();
        ASSERT_TRUE(layBoard(rows, numbers));
        table->updateNumberPanel();
    }

    void land(int32_t number) { table->setHoledNumber(number); }
    void land(std::initializer_list<int32_t> numbers) {
        for (int32_t n : numbers) land(n);
    }

    // Runs until the steps have played everything landed so far (three at least) and their
    // column checks, up to 0.2 s a column, are over.
    void runSteps(double maxSeconds = 30) {
        const int32_t target = std::max(table->ballBufferIndex + 1, 3);
        ASSERT_TRUE(world.RunUntil([&] { return table->processBufferIndex >= target; }, maxSeconds, 60))
            << "steps stuck at " << table->processBufferIndex;
        world.RunFor(1.5);
    }

    SceneObject* cell(int32_t row, int32_t col) const { return table->cellAt(row, col); }
    SceneObject* part(int32_t row, int32_t col, const char* name) const { return cell(row, col)->Find(name); }
    std::string shownText(SceneObject* o) const {
        Label* l = o ? o->GetComponent<Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    std::string holderText(int32_t col) const { return shownText(table->holderAt(col)->Find("Number")); }

    // Live copies under a container (its templates are not shown).
    static int liveCopies(const SceneObject* container, const std::string& name) {
        int count = 0;
        for (const auto& child : container->children())
            if (!child->IsDestroyed() && child->activeSelf() && child->name == name) ++count;
        return count;
    }

    void putEgg(size_t slot, int32_t kind) {
        for (SceneObject* egg : {table->EggsSet[slot], table->EggsBottomSet[slot]}) {
            Show(egg);
            egg->GetComponent<Sprite>()->spriteName = std::string(Global::EGG_SPRITE_NAME[size_t(kind)]);
        }
    }
};

}  // namespace eggspin::colorblast_test
