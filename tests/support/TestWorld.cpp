/*
 * Builds a headless game session on in-memory services and turns canvas paths into objects, label
 * text and pointer input. Input goes to an object's world position and is followed by a single
 * frame, so the world's own routing picks the button that gets it. A file-level pointer remembers
 * the world built last; CurrentRound and the static SetStakes reach the round through it and need
 * that world to be alive.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include "chance/diamond/DiamondDoor.h"
#include "chance/eggchance/EggChanceDoor.h"
#include "chance/jackpot/JackPotDoor.h"
#include "chance/levelup/LevelUpDoor.h"
#include "core/ProfileKeys.h"
#include "core/TransformUtils.h"
#include "platform/ModalWindow.h"

namespace eggspin::test {
namespace {
// Set at the end of the constructor. Destroying a newer world leaves this null; it does not go
// back to an older world that is still alive.
TestWorld* latest = nullptr;
}

Round& CurrentRound() { return latest->round(); }

NormalGameManager& TestWorld::selector() { return *controller().selector; }
FastButton& TestWorld::fastButton() { return *controller().fastButton; }
EggChanceUIManager& TestWorld::eggChanceTable() { return *controller().eggChanceDoor->table; }
JackPotUIManager& TestWorld::jackPotTable() { return *controller().jackPotDoor->table; }
LevelUPGameUIManager& TestWorld::levelUpTable() { return *controller().levelUpDoor->table; }
DiamonGameUIManager& TestWorld::diamondTable() { return *controller().diamondDoor->table; }

TestWorld::~TestWorld() {
    // An older world that goes after a newer one was built must not clear the newer one's pointer.
    if (latest == this) latest = nullptr;
}

TestWorld::TestWorld(uint64_t seed, std::function<void(MemoryPreferenceStore&)> seedStore, ISaveCarrier* carrier) {
    // A player who has been through the first-round guide: its coach marks stay out of the way.
    // A test of the guide seeds the key back to 0.
    services_.store.SetInt(ProfileKeys::GuideShown, 1);
    // Runs after the default above, so a test's own value for the key wins, and before the session
    // exists, so the game starts on the seeded store.
    if (seedStore) seedStore(services_.store);
    SessionOptions options = services_.Options(seed);
    options.scriptedLandings = true;
    options.haptics = &services_.haptics;
    options.saveCarrier = carrier;
    session_ = std::make_unique<GameSession>(options);
    latest = this;
}

// A missing object records a failure but does not stop the test, so callers must still handle the
// null.
SceneObject* TestWorld::Find(std::string_view path) {
    SceneObject* o = session_->CanvasRoot()->Find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o;
}

Label* TestWorld::LabelAt(std::string_view path) {
    SceneObject* o = Find(path);
    return o ? o->GetComponent<Label>() : nullptr;
}

std::string TestWorld::Text(std::string_view path) {
    Label* l = LabelAt(path);
    return l ? l->text : std::string("<no label>");
}

bool TestWorld::Shown(std::string_view path) {
    SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
}

Vec2 TestWorld::CanvasPoint(SceneObject* o) {
    const Vec3 p = o->WorldPosition();
    return {p.x, p.y};
}

// Unlike Tap, this does not check for a button or for something covering it, and the pointer stays
// down until Release.
void TestWorld::Press(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o) return;
    world().InputState().PointerDown(CanvasPoint(o));
    Frame();
}

void TestWorld::Release(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o) return;
    world().InputState().PointerUp(CanvasPoint(o));
    Frame();
}

void TestWorld::Tap(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o) return;
    // A failed ASSERT leaves only this function: no input is sent, and the calling test carries
    // on.
    ASSERT_TRUE(Tappable(path)) << path << " is not tappable";
    Button* target = o->GetComponent<Button>();
    ASSERT_EQ(world().ButtonAt(CanvasPoint(o)), target) << "something covers " << path << ": " << WhatTakesATapOn(o);
    world().InputState().PointerDown(CanvasPoint(o));
    world().InputState().PointerUp(CanvasPoint(o));
    Frame();
}

std::string TestWorld::WhatTakesATapOn(SceneObject* o) {
    const auto pathOf = [](const Component* c) {
        return c ? TransformUtils::GetFullPath(&c->gameObject()) : std::string("nothing");
    };
    const TimeState& time = world().Time();
    return pathOf(world().ButtonAt(CanvasPoint(o))) + " takes the tap, the window on top is " +
           pathOf(world().TopWindow()) + ", at frame " + std::to_string(time.frameCount) + " (game time " +
           std::to_string(time.time) + " s, real " + std::to_string(time.realTime) + " s)";
}

// Says nothing about a window or another button lying on top; Tap checks that separately through
// ButtonAt.
bool TestWorld::Tappable(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    Button* b = o->GetComponent<Button>();
    return b && b->isEnabled && b->IsActiveAndEnabled();
}

// Writes the bets straight into the round, past the bet window, and checks neither their range nor
// the player's coins.
void TestWorld::SetStakes(int32_t bingoLand, int32_t sugoroku, int32_t rockCrush, int32_t colorBlast) {
    Round& round = CurrentRound();
    round.nBingoLandBet = bingoLand;
    round.nSugorokuBet = sugoroku;
    round.nRockCrushBet = rockCrush;
    round.nColorBlastBet = colorBlast;
}

void TestWorld::Script(std::initializer_list<std::pair<int32_t, float>> landings) {
    for (const auto& [number, delay] : landings) session_->Landings()->Script(number, delay);
}

}  // namespace eggspin::test
