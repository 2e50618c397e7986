/*
 * Checks the strip of side games: which item is in front, and what the rest of the screen shows
 * for it. A move comes from a go call, a swipe or a hint arrow; the list glides to the item, and
 * the selector then changes nSubMainGameID, the logo and the hint, and the controller's bet or
 * result window is refreshed. Because the list glides, tests call Settle before they read what
 * follows from a move. The controller stays inactive and only supplies the stakes, the round state
 * and the labels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controls/ControlsFixture.h"
#include "platform/Label.h"
#include "platform/SceneOps.h"
#include "platform/ScrollList.h"
#include "platform/Sprite.h"
#include "scene/SceneBuilder.h"
#include "scene/SelectorScene.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;

// The selector on the canvas, and just enough of the round controller for the
// bet window and the bet result window it refreshes.
struct Selector : testing::ControlsFixture {
    // Placed as the main table places it: in the side-game area.
    SceneObject* area = MakeArea();
    // Members are built in the order they are declared, after the base's world and canvas, so area
    // exists before the selector is built on it.
    NormalGameManager* selector = scene::BuildSelector(area);
    G* controller = nullptr;
    Label* betLabel = nullptr;
    SceneObject* betWindow = nullptr;
    SceneObject* resultWindow = nullptr;

    Selector() {
        // The controller is left asleep: its start-up would reset the whole table.
        SceneObject* hub = world.CreateObject("Controller", canvas);
        // Made inactive before the component is added, so that the component never sits on an
        // active object.
        hub->SetActive(false);
        controller = hub->AddComponent<G>();
        controller->attachSelector(*selector);
        betWindow = world.CreateObject("BetWindow", canvas);
        betLabel = betWindow->AddComponent<Label>();
        controller->BetLabel = betLabel;
        controller->BetWindow = betWindow;
        resultWindow = world.CreateObject("BetResultWindow", canvas);
        // The text sits on a child named Value, which is why ResultText takes paths such as
        // Bet/Value.
        controller->BetResultBetLb = world.CreateObject("Bet", resultWindow)->AddChild("Value")->AddComponent<Label>();
        controller->BetResultWinLb = world.CreateObject("Win", resultWindow)->AddChild("Value")->AddComponent<Label>();
        Hide(resultWindow);
        controller->BetResultWindow = resultWindow;

        // Four different stakes, so the number in a label tells which game it was read for.
        controller->round.nBingoLandBet = 10;
        controller->round.nSugorokuBet = 30;
        controller->round.nRockCrushBet = 50;
        controller->round.nColorBlastBet = 70;
        controller->round.nColorBlastBetResult = 240;
        Frame();
    }

    SceneObject* MakeArea() {
        SceneObject* o = world.CreateObject("SubGames", canvas);
        o->localPosition = {0, scene::Layout::kSideGameY, 0};
        return o;
    }
    // Lets the list glide onto its target (a quarter second of real time).
    void Settle() { RunReal(0.5); }
    std::string ResultText(const char* path) const { return resultWindow->Find(path)->GetComponent<Label>()->text; }
    // Which children of a selector part are shown, as "BingoLand" etc.
    std::string ShownIn(SceneObject* part, const std::string& suffix) const {
        std::string shown;
        for (const char* name : {"BingoLand", "Sugoroku", "RockCrush", "ColorBlast"})
            if (IsShown(part->Find(std::string(name) + suffix)))
                shown += (shown.empty() ? "" : ",") + std::string(name);
        return shown;
    }
    Vec2 PointOf(SceneObject* o) const {
        const Vec3 p = o->WorldPosition();
        return {p.x, p.y};
    }
};

TEST_F(Selector, StartsOnBingoLandDrawnLargestWithItsOwnLogoAndHint) {
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_BINGOLAND);
    EXPECT_EQ(ShownIn(selector->Logos, "_Logo"), "BingoLand");
    EXPECT_EQ(ShownIn(selector->NextGameUIs, "_NextGameUI"), "BingoLand");
    EXPECT_EQ(ShownIn(selector->RuleWindows, "_RuleWindow"), "");
    // The centred item is at full size; its neighbour one cell away is not.
    EXPECT_NEAR(selector->BingoLandObj->localScale.x, 1.0f, 1e-5f);
    EXPECT_EQ(selector->BingoLandObj->GetComponent<Sprite>()->depth, 10);
    EXPECT_LT(selector->SugorokuObj->localScale.x, 1.0f);
    // The tables put their boards under the items, which the controller reaches by name.
    EXPECT_EQ(selector->ColorBlastObj->name, "ColorBlast");
    EXPECT_EQ(selector->RockCrushObj->name, "RockCrush");
}

TEST_F(Selector, CentringSugorokuWhileBettingShowsItsStakeLogoAndHint) {
    selector->goSugoroku();
    Settle();
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_SUGOROKU);
    EXPECT_EQ(betLabel->text, "30");
    EXPECT_TRUE(IsShown(betWindow));
    EXPECT_FALSE(IsShown(resultWindow));
    EXPECT_EQ(ShownIn(selector->Logos, "_Logo"), "Sugoroku");
    EXPECT_EQ(ShownIn(selector->NextGameUIs, "_NextGameUI"), "Sugoroku");
}

TEST_F(Selector, CentringDuringARoundShowsThatGamesStakeAndWinnings) {
    // Set before the move, so the refresh on centring finds a round running and picks the result
    // window instead of the bet window.
    controller->isStartGame = true;
    selector->goColorBlast();
    Settle();
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_COLORBLAST);
    EXPECT_FALSE(IsShown(betWindow));
    EXPECT_TRUE(IsShown(resultWindow));
    EXPECT_EQ(ResultText("Bet/Value"), "70");
    EXPECT_EQ(ResultText("Win/Value"), "240");
}

TEST_F(Selector, UnknownItemKeepsTheGameInFrontButStillRefreshes) {
    selector->goRockCrush();
    Settle();
    // A marker that no refresh would write: an unknown object gets it replaced with RockCrush's
    // 50, while nullptr leaves it in place.
    betLabel->text = "stale";
    SceneObject* stranger = world.CreateObject("Jackpot", canvas);
    selector->knowWhatIsCentered(stranger);
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_ROCKCRUSH);
    EXPECT_EQ(betLabel->text, "50");

    betLabel->text = "stale";
    selector->knowWhatIsCentered(nullptr);
    EXPECT_EQ(betLabel->text, "stale");
}

TEST_F(Selector, SwipingCentresTheNeighbourAndReportsIt) {
    const Vec2 from{0, scene::Layout::kSideGameY};
    world.InputState().PointerDown(from);
    // Each part of the gesture gets a frame of its own. The drag of 600 to the left brings the
    // right-hand neighbour to the middle.
    Frame();
    world.InputState().PointerMove({from.x - 600, from.y});
    Frame();
    world.InputState().PointerUp({from.x - 600, from.y});
    Settle();
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_SUGOROKU);
    EXPECT_EQ(betLabel->text, "30");
    EXPECT_NEAR(selector->SugorokuObj->localScale.x, 1.0f, 1e-4f);
}

TEST_F(Selector, HintArrowsWalkTheSideGamesAsARing) {
    // List order BingoLand, Sugoroku, ColorBlast, RockCrush; "Next" goes right, "Prev" left.
    const std::array<int32_t, 4> ring{Global::GEME_BINGOLAND, Global::GEME_SUGOROKU, Global::GEME_COLORBLAST,
                                      Global::GEME_ROCKCRUSH};
    for (size_t step = 1; step <= 4; ++step) {
        // Each game has its own hint with its own arrows, so the name must be read before the tap
        // moves the list.
        const std::string front(NormalGameManager::SideGameName(selector->nSubMainGameID));
        Tap(PointOf(selector->NextGameUIs->Find(front + "_NextGameUI/Next")));
        Settle();
        // After three taps ring[3] is RockCrush, and after the fourth 4 % 4 = 0 gives BingoLand
        // again.
        EXPECT_EQ(selector->nSubMainGameID, ring[step % 4]) << "after " << front;
    }
    // The loop ended on BingoLand, the first in the list, so going left has to wrap to RockCrush,
    // the last.
    Tap(PointOf(selector->NextGameUIs->Find("BingoLand_NextGameUI/Prev")));
    Settle();
    EXPECT_EQ(selector->nSubMainGameID, Global::GEME_ROCKCRUSH);
}

TEST_F(Selector, RuleButtonOpensTheRulesOfTheGameInFrontAndCloseHidesThem) {
    selector->goColorBlast();
    Settle();
    Tap(PointOf(area->Find("NormalGame/RuleBtn")));
    EXPECT_EQ(ShownIn(selector->RuleWindows, "_RuleWindow"), "ColorBlast");
    Tap(PointOf(selector->RuleWindows->Find("ColorBlast_RuleWindow/CloseBtn")));
    EXPECT_EQ(ShownIn(selector->RuleWindows, "_RuleWindow"), "");
}

}  // namespace
}  // namespace eggspin
