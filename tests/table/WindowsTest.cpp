// Every window holds the whole table: while one is open, no tap, hold, swipe or
// key outside it does anything, and the keys that close it do nothing else.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "chance/diamond/DiamonGameUIManager.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "chance/levelup/LevelUPGameUIManager.h"
#include "platform/ModalWindow.h"
#include "platform/ScrollList.h"
#include "platform/Sprite.h"
#include "support/TestWorld.h"
#include "table/FastButton.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using test::TestWorld;
using G = GeneralGameUIManager;

// What a player could change from the table.
struct TableState {
    // Read fills this by position: BingoLand, Sugoroku, RockCrush, ColorBlast.
    std::array<int32_t, 4> stakes{};
    int32_t front = 0;
    float timeScale = 0;
    bool round = false;
    bool fast = false;
    int32_t coins = 0, diamonds = 0, game = 0;
    float listOffset = 0;
    const ModalWindow* top = nullptr;
    // Compares every member, floats exactly, so the slightest drift of the list or the clock
    // counts as a change. A field added here is compared at once, but it checks something only if
    // Read fills it too.
    bool operator==(const TableState&) const = default;
};

// One way to bring up a window. open must return the object that carries the ModalWindow
// component, or SetUp fails with "not a window". For a window that any input closes, Probe calls
// open again on the same world, so it has to work more than once.
struct WindowCase {
    const char* name;
    std::function<SceneObject*(TestWorld&)> open;
};

// GoogleTest finds this by argument lookup and prints the case by name in failures, since a
// std::function has no readable form.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

// advert_state picks the offer, so it is set before the window is shown. The member pointer is
// read only after the frame has run, and names the window that this kind should bring up.
SceneObject* OpenOffer(TestWorld& t, int32_t kind, SceneObject* G::*window) {
    t.controller().advert_state = kind;
    t.controller().showAdvertiseWindow();
    t.Frame();
    return t.controller().*window;
}

const WindowCase kWindows[] = {
    {"coin offer", [](TestWorld& t) { return OpenOffer(t, Global::AD_COIN, &G::AdvertiseCoin); }},
    {"jackpot offer", [](TestWorld& t) { return OpenOffer(t, Global::AD_JACKPOT, &G::AdvertiseJackpot); }},
    {"egg chance offer", [](TestWorld& t) { return OpenOffer(t, Global::AD_EGG_CHANCE, &G::AdvertiseEggchance); }},
    {"bingo chance offer",
     [](TestWorld& t) { return OpenOffer(t, Global::AD_BINGO_CHANCE, &G::AdvertiseBingochance); }},
    {"menu",
     [](TestWorld& t) {
         t.Tap("Header/MenuBtn");
         return t.controller().MenuWindow;
     }},
    {"help",
     [](TestWorld& t) {
         t.Tap("HelpButton");
         return t.Find("Help/HelpPart");
     }},
    {"rule window",
     [](TestWorld& t) {
         t.selector().onClickRuleWindow();
         t.Frame();
         return t.selector().RuleWindows->Find("BingoLand_RuleWindow");
     }},
    {"no-stake popup",
     [](TestWorld& t) {
         // With no stake on any game the start press raises the popup and not a round. These zeros
         // replace the stakes set in SetUp.
         TestWorld::SetStakes(0, 0, 0, 0);
         t.Tap("StartBtn");
         return t.Find("BettingError");
     }},
    {"result window",
     [](TestWorld& t) {
         TestWorld::SetStakes(0, 10, 0, 0);
         t.Tap("StartBtn");
         // The outcome of the wait is not looked at here: if the window has not come up within the
         // limit, SetUp's TopWindow check fails the test.
         t.RunUntil([&] { return t.Shown("TotalResultWindow"); }, 200);
         return t.controller().TotalResultWindow;
     }},
    {"egg chance opening",
     [](TestWorld& t) {
         for (int i = 0; i < 5; ++i) t.profile().nPlayerGetEggs[size_t(i)] = Global::EGG_WHITE;
         t.controller().initEggChanceGame();
         t.Frame();
         return t.eggChanceTable().Step1;
     }},
    {"level-up opening",
     [](TestWorld& t) {
         t.controller().initLevelUpGame();
         t.Frame();
         return t.levelUpTable().Notice1;
     }},
    {"level-up ladder notice",
     [](TestWorld& t) {
         t.controller().initLevelUpGame();
         t.Run(3.1);  // the opening gives way to the ladder's notice
         return t.levelUpTable().Notice2;
     }},
    {"diamond game rules",
     [](TestWorld& t) {
         t.Tap("DiamondGameBtn");
         return t.diamondTable().ruleWindow;
     }},
    {"support notice",
     [](TestWorld& t) {
         // With no browser to open, the support button brings up the notice over the menu, so two
         // windows are open and the notice must be the top one.
         t.browser().browserAvailable = false;
         t.Tap("Header/MenuBtn");
         t.Tap("MenuWindow/SupportBtn");
         return t.controller().SupportNotice;
     }},
};

// Opens one window per case and holds what the probes need: the window's object, its modal
// component and a count of the handlers outside it that ran.
class Windows : public ::testing::TestWithParam<WindowCase> {
protected:
    TestWorld t;
    SceneObject* window = nullptr;
    ModalWindow* modal = nullptr;
    int reactions = 0;
    // On only while Probe gives its input. Opening a window again may tap an outside button, as
    // the no-stake popup does with StartBtn, and that tap must not count as a reaction.
    bool counting = false;

    // The order matters: the stakes are set first so that a bet button getting through has
    // something to change, and the buttons are wrapped last, because Inside needs to know the
    // window.
    void SetUp() override {
        t.Run(1);
        TestWorld::SetStakes(20, 30, 0, 0);
        Open();
        ASSERT_NE(modal, nullptr) << "not a window";
        ASSERT_EQ(t.world().TopWindow(), modal);
        CountOutsideButtons();
    }

    // Refreshes both pointers together; modal stays null when there is no window. The button
    // wrappers are left alone: SetUp adds them once, and wrapping again on each reopening would
    // count one tap several times.
    void Open() {
        window = GetParam().open(t);
        modal = window ? window->GetComponent<ModalWindow>() : nullptr;
    }

    // Walks from the object itself up through its parents, so the window's own object counts as
    // inside as well.
    bool Inside(const SceneObject& o) const {
        for (const SceneObject* at = &o; at; at = at->parent())
            if (at == window) return true;
        return false;
    }

    // Every button outside the window counts what reaches it (and still does its work).
    void CountOutsideButtons() {
        std::vector<Button*> buttons;
        t.world().FindComponents(buttons);
        for (Button* b : buttons) {
            if (Inside(b->gameObject())) continue;
            // The old handler is captured by value, because the button's copy is overwritten just
            // below. It may be empty, hence the test before the call; an empty one still counts,
            // so input reaching a button that does nothing is noticed too.
            auto wrap = [this](std::function<void()> f) {
                return [this, f] {
                    if (counting) ++reactions;
                    if (f) f();
                };
            };
            b->onClick = wrap(b->onClick);
            b->onPress = wrap(b->onPress);
            b->onRelease = wrap(b->onRelease);
        }
    }

    std::vector<Button*> OutsideButtons() {
        std::vector<Button*> buttons, out;
        t.world().FindComponents(buttons);
        for (Button* b : buttons)
            if (b->IsActiveAndEnabled() && b->isEnabled && !Inside(b->gameObject())) out.push_back(b);
        return out;
    }

    // The values follow the order in which TableState declares its members; swapping two of the
    // same type would still compile.
    TableState Read() {
        const ScrollList* list = t.world().FindComponent<ScrollList>();
        return {{CurrentRound().nBingoLandBet, CurrentRound().nSugorokuBet, CurrentRound().nRockCrushBet,
                 CurrentRound().nColorBlastBet},
                t.selector().nSubMainGameID,
                t.world().TimeScale(),
                t.controller().isStartGame,
                t.fastButton().isFast,
                t.profile().nPlayerCoin,
                t.profile().nPlayerDiamond,
                t.profile().CurrentGameID,
                list && list->panel ? list->panel->localPosition.x : 0,
                t.world().TopWindow()};
    }

    // One input while the window is open: nothing outside reacts. A window that any input
    // closes (help, the no-stake popup) is closed by it, and opened again for the next.
    void Probe(const std::string& what, const std::function<void()>& input) {
        SCOPED_TRACE(what);
        const TableState before = Read();
        reactions = 0;
        counting = true;
        input();
        counting = false;
        EXPECT_EQ(reactions, 0) << "a button outside the window reacted";
        TableState after = Read();
        // This input was allowed to close the window, so the top window is expected to change. It
        // is checked on its own and then put back in the copy, so that the comparison covers
        // everything else, for example that the closing tap did not also change a stake.
        if (modal->closesOnAnyInput && !modal->IsActiveAndEnabled()) {
            EXPECT_EQ(after.top, nullptr);
            after.top = before.top;
            EXPECT_EQ(after, before);
            Open();
            return;
        }
        EXPECT_EQ(after, before);
        EXPECT_TRUE(modal->IsActiveAndEnabled()) << "the window closed";
    }
};

TEST_P(Windows, NothingOutsideTheOpenWindowReacts) {
    std::vector<Button*> outside = OutsideButtons();
    // Without this an empty list would let the loop pass with nothing tried.
    ASSERT_FALSE(outside.empty());
    for (Button* b : outside) {
        const Vec3 at = b->gameObject().WorldPosition();
        // Where the window's own button covers it (the support notice over the menu), the tap is the window's.
        if (const Button* over = t.world().ButtonAt({at.x, at.y}); over && Inside(over->gameObject())) continue;
        Probe("tap on " + b->gameObject().name, [&] {
            t.world().InputState().PointerDown({at.x, at.y});
            t.world().InputState().PointerUp({at.x, at.y});
            t.Frame();
        });
    }
    if (t.Shown("BetWindow"))
        for (const char* bet : {"BetWindow/BetUpBtn", "BetWindow/BetLastDownBtn"})
            Probe(std::string("hold on ") + bet, [&] {
                const Vec3 at = t.Find(bet)->WorldPosition();
                t.world().InputState().PointerDown({at.x, at.y});
                t.Run(0.8);  // longer than the half second before a held bet button repeats
                t.world().InputState().PointerUp({at.x, at.y});
                t.Frame();
            });
    const ScrollList* list = t.world().FindComponent<ScrollList>();
    ASSERT_NE(list, nullptr);
    const Vec3 centre = list->gameObject().WorldPosition();
    // A drag of 300 units to the left, with a frame between the steps so that the list could
    // follow it. The half second afterwards gives a late movement time to show in listOffset.
    Probe("swipe on the side-game list", [&] {
        t.world().InputState().PointerDown({centre.x + 150, centre.y});
        t.Frame();
        t.world().InputState().PointerMove({centre.x - 150, centre.y});
        t.Frame();
        t.world().InputState().PointerUp({centre.x - 150, centre.y});
        t.Run(0.5);
    });
    // Counts on Back being the last key and on the values running from 0 without gaps; a key added
    // after Back would not be tried.
    for (int k = 0; k <= static_cast<int>(Key::Back); ++k) {
        const auto key = static_cast<Key>(k);
        // Quit never reaches the game (the window closes the program); a window's own
        // closing keys are spent on it (below).
        if (key == Key::Quit || (!modal->closesOnAnyInput && modal->ClosesOn(key))) continue;
        Probe("key " + std::to_string(k), [&] {
            t.world().InputState().KeyDown(key);
            t.Frame();
        });
    }
}

TEST_P(Windows, EverythingOutsideIsDimmedUnderIt) {
    const SceneObject* backdrop = t.Find("ModalBackdrop");
    ASSERT_TRUE(backdrop->activeInHierarchy());
    const int dim = backdrop->GetComponent<Sprite>()->depth;
    // Together with the loop below this fixes the drawing order: table widgets, then the dim, then
    // the window, with no equal depths.
    EXPECT_LT(dim, modal->depth);
    // The header, the tray, the bingo timer and the diamond button are drawn below the dim.
    for (const char* below : {"Header/MenuBtn", "EggTray", "BingoTimePart", "DiamondGameBtn"}) {
        SceneObject* o = t.Find(below);
        std::vector<Widget*> widgets;
        o->GetComponentsInChildren(widgets, true);
        ASSERT_FALSE(widgets.empty()) << below;
        for (const Widget* w : widgets) EXPECT_LT(w->depth, dim) << below;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Windows, ::testing::ValuesIn(kWindows), [](const auto& p) {
    // GoogleTest allows only letters, digits and underscores here, so "level-up opening" becomes
    // "level_up_opening". Names must still differ after the change.
    std::string name = p.param.name;
    for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
    return name;
});

}  // namespace
}  // namespace eggspin
