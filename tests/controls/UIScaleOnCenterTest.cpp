/*
 * Checks how a scroll list raises and enlarges its items by their distance from the centre.
 * Build() sets up a list with the scaler on its grid; a test then places the panel, runs a frame
 * and reads depths and scales. Starting scales have to be set before the first frame, since later
 * sizes are worked out from them.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "controls/ControlsFixture.h"
#include "platform/ScrollList.h"
#include "platform/Sprite.h"
#include "table/UIScaleOnCenter.h"

namespace eggspin {
namespace {

struct CentreScaling : testing::ControlsFixture {
    ScrollList* list = nullptr;
    UIScaleOnCenter* scaler = nullptr;
    std::vector<SceneObject*> cells;

    // A list with cell size 200 and items at the given offsets along its axis.
    void Build(bool horizontal, const std::vector<float>& offsets) {
        SceneObject* view = world.CreateObject("ScrollView", canvas);
        list = view->AddComponent<ScrollList>();
        list->horizontal = horizontal;
        list->cellSize = 200;
        list->panel = world.CreateObject("Panel", view);
        list->grid = world.CreateObject("Grid", list->panel);
        scaler = list->grid->AddComponent<UIScaleOnCenter>();
        scaler->scaleIncreaseBy = {0.2f, 0.4f, 0};
        for (float at : offsets) {
            SceneObject* cell = world.CreateObject("Item", list->grid);
            (horizontal ? cell->localPosition.x : cell->localPosition.y) = at;
            cell->localScale = {1, 1, 1};
            // The sprite sits below the cell, as a board's background does.
            world.CreateObject("Back", cell)->AddComponent<Sprite>()->depth = 33;
            cells.push_back(cell);
        }
    }
};

TEST_F(CentreScaling, NearestItemIsRaisedAndEnlargedOverTwoCells) {
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal);
        // The second pass builds another list, so the first pass's cells must go for cells[k] to
        // match items[k].
        cells.clear();
        // Panel at -100: the items sit 400, 100, 0, 300 and 500 units from the centre.
        Build(horizontal, {-300, 0, 100, 400, 600});
        (horizontal ? list->panel->localPosition.x : list->panel->localPosition.y) = -100;
        Frame();
        ASSERT_EQ(scaler->maxOffset, 400.0f);
        EXPECT_EQ(scaler->scrollViewIsHorizontal, horizontal);
        ASSERT_EQ(scaler->items.size(), 5u);

        struct Expect {
            int depth;
            float c;
        };
        // Closeness c is 1 - distance / 400, held at 0 or above: 100 units gives 0.75, 300 gives
        // 0.25 and 500 gives 0. Depth is 10 * c with halves going to the even number, so 7.5
        // becomes 8 and 2.5 becomes 2.
        const std::array<Expect, 5> expected{{{0, 0}, {8, 0.75f}, {10, 1}, {2, 0.25f}, {0, 0}}};
        for (size_t k = 0; k < expected.size(); ++k) {
            SCOPED_TRACE(k);
            // The sprites were built with depth 33, so even a 0 here was written by the scaler.
            EXPECT_EQ(scaler->items[k]->depth, expected[k].depth);
            EXPECT_FLOAT_EQ(cells[k]->localScale.x, 1 + 0.2f * expected[k].c);
            EXPECT_FLOAT_EQ(cells[k]->localScale.y, 1 + 0.4f * expected[k].c);
            EXPECT_FLOAT_EQ(cells[k]->localScale.z, 1);
        }
    }
}

TEST_F(CentreScaling, FollowsTheDragBackToStartingScale) {
    Build(true, {0, 200});
    cells[1]->localScale = {0.5f, 0.5f, 1};
    Frame();
    EXPECT_EQ(scaler->items[0]->depth, 10);
    // At 200 units c is 0.5, so the size is 0.5 + 0.2 * 0.5 = 0.6.
    EXPECT_FLOAT_EQ(cells[1]->localScale.x, 0.5f + 0.2f * 0.5f);

    list->panel->localPosition.x = 500;  // dragged far to the right
    // The items now sit 500 and 700 units from the centre, beyond 400, so both fall back to their
    // own starting scale.
    Frame();
    EXPECT_EQ(scaler->items[0]->depth, 0);
    EXPECT_EQ(scaler->items[1]->depth, 0);
    EXPECT_FLOAT_EQ(cells[0]->localScale.x, 1);
    EXPECT_FLOAT_EQ(cells[1]->localScale.x, 0.5f);
}

}  // namespace
}  // namespace eggspin
