// A bet button held with the mouse or a finger while Space starts the round: the
// stake paid is the stake played, all round long.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/InMemoryServices.h"
#include "app/SessionClient.h"
#include "app/sdl/WindowFrontEnd.h"
#include "core/MainGameManager.h"
#include "table/GeneralGameUIManager.h"
#include "table/NormalGameManager.h"

namespace eggspin {
namespace {

using G = GeneralGameUIManager;

// SDL gives a finger's place as a fraction of the window and a mouse's in pixels, so the same
// point is divided by the 720x1280 size for touch only: (360, 320) becomes (0.5, 0.25). The fixed
// finger id lets the release match its press.
SDL_Event Pointer(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
        e.tfinger.fingerId = 1;
        e.tfinger.x = x / 720;
        e.tfinger.y = y / 1280;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        e.button.y = static_cast<int>(y);
    }
    return e;
}

struct HoldDevice {
    const char* name;
    Uint32 down, up;
};

// GoogleTest finds this overload through the type's namespace and prints the device's name instead
// of the raw bytes of the struct.
void PrintTo(const HoldDevice& d, std::ostream* os) { *os << d.name; }

// Members are destroyed in reverse, so the front end goes before the client it was given, the
// client before its session, and the session before the services.
struct StakeHold : ::testing::TestWithParam<HoldDevice> {
    InMemoryServices services;
    std::unique_ptr<GameSession> session = std::make_unique<GameSession>(services.Options(3));
    SessionClient client{*session};
    std::unique_ptr<WindowFrontEnd> front;

    void SetUp() override {
        WindowOptions wo;
        wo.softwareRenderer = true;
        wo.sound = false;
        front = std::make_unique<WindowFrontEnd>(client, wo, services.log);
        Run(1);
        // The session is stepped for a second before the game is chosen and for another after it,
        // so the test body starts on a table that has had time to open.
        session->Controller()->selector->goSugoroku();
        Run(1);
    }
    void Run(double seconds) {
        for (double s = 0; s < seconds; s += 1.0 / 60) session->Step(1.0 / 60);
    }
};

TEST_P(StakeHold, SpaceDuringAHoldOnPlusHundredPlaysThePaidStake) {
    session->Controller()->round.nSugorokuBet = 10;
    const int32_t coins = MainGameManager::Instance()->nPlayerCoin;
    const Vec3 at = session->Controller()->BetWindow->Find("BetLastUpBtn")->WorldPosition();
    // The canvas has its origin in the middle with y up, the window at the top left with y down: a
    // button at (100, -200) is pressed at (460, 840).
    const float x = at.x + 360, y = 640 - at.y;  // the canvas point in logical pixels
    front->HandleEvent(Pointer(GetParam().down, x, y));
    Run(0.75);
    // A single press takes the stake from 10 to 110, so only a repeat can bring it above that.
    ASSERT_GT(session->Controller()->round.nSugorokuBet, 110) << "the hold repeats";
    SDL_Event space{};
    space.type = SDL_KEYDOWN;
    space.key.keysym.sym = SDLK_SPACE;
    front->HandleEvent(space);
    session->Step(1.0 / 60);
    // The stake is taken from what the coins lost in the step after Space, not from the bet field,
    // so the two can be checked against each other.
    const int32_t paid = coins - MainGameManager::Instance()->nPlayerCoin;
    ASSERT_GT(paid, 0) << "Space did not start the round";
    EXPECT_EQ(session->Controller()->round.nSugorokuBet, paid);
    // The button stays down for five more seconds of play, long enough for a repeat that was still
    // running to change the stake.
    Run(5);
    front->HandleEvent(Pointer(GetParam().up, x, y));
    // The limit of 200 seconds of game time ends the loop if the round never finishes; the check
    // after it then fails.
    for (int frame = 0; frame < 200 * 60 && !session->Controller()->TotalResultWindow->activeSelf(); ++frame) {
        session->Step(1.0 / 60);
        ASSERT_EQ(session->Controller()->round.nSugorokuBet, paid);
    }
    EXPECT_TRUE(session->Controller()->TotalResultWindow->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Window, StakeHold,
                         ::testing::Values(HoldDevice{"mouse", SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                                           HoldDevice{"touch", SDL_FINGERDOWN, SDL_FINGERUP}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace eggspin
