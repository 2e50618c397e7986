#pragma once
// The whole game with a full egg tray: the first frame tick enters the egg
// chance. Numbers are picked by tapping them, the start button is tapped, and
// the landings are scripted; the offer's outcome is driven through the
// controller and the table the way the advertising flow calls them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "chance/eggchance/EggChanceDoor.h"
#include "chance/eggchance/EggChanceUIManager.h"
#include "core/ProfileKeys.h"
#include "platform/SceneOps.h"
#include "support/EggSlots.h"
#include "support/TestWorld.h"

namespace eggspin::eggchance_test {

using G = GeneralGameUIManager;
using E = EggChanceUIManager;
using test::Eggs;
using test::EggSlots;

// Times of every launch and landing, in game seconds.
struct BallClock {
    std::vector<double> launches, landings;
    void Poll(World& w) {
        while (static_cast<int>(launches.size()) < CurrentRound().nLunchedBalls) launches.push_back(w.Now());
        while (static_cast<int>(landings.size()) < CurrentRound().nCurrentBallIndex) landings.push_back(w.Now());
    }
};

class EggChanceWorld {
public:
    static constexpr const char* kRoot = "SubGames/EggChanceGame/";

    explicit EggChanceWorld(const Eggs& eggs) {
        t.profile().nPlayerGetEggs = eggs;
        t.Frame();  // start-up, then the frame tick finds the tray full
    }

    static std::string At(std::string_view path) { return kRoot + std::string(path); }
    std::string Text(std::string_view path) { return t.Text(At(path)); }
    bool Shown(std::string_view path) { return t.Shown(At(path)); }
    E& table() { return t.eggChanceTable(); }
    int32_t StoredEgg(int slot) { return std::stoi(t.store().Flushed().at(ProfileKeys::PlayerGetEggs(slot))); }

    void WaitForPicking() {
        ASSERT_TRUE(t.RunUntil([&] { return Shown("Step2"); }, 5));
    }
    void Pick(int32_t number) { t.Tap(At("Step2/Numbers/" + std::to_string(number))); }
    // Picks three numbers, scripts the landings (one second each) and presses start.
    void PlayWith(std::array<int32_t, 3> picks, std::initializer_list<int32_t> landings) {
        WaitForPicking();
        for (int32_t n : picks) Pick(n);
        for (int32_t n : landings) t.landings().Script(n, 1.0f);
        t.Tap(At("Step2/StartBtn"));
    }
    bool RunToLanding(int32_t count, double maxSeconds = 120) {
        return t.RunUntil(
            [&] {
                clock.Poll(t.world());
                return CurrentRound().nCurrentBallIndex >= count;
            },
            maxSeconds);
    }
    bool RunToOffer() {
        return t.RunUntil([&] { return t.Shown("AdvertiseEggchance"); }, 30);
    }
    // The offer paid its reward and the video closed: three more balls.
    void PayOffer() {
        t.controller().isEndAdvertise = true;
        Hide(t.controller().AdvertiseEggchance);
        t.controller().eggChanceDoor->ShootBallEggChanceLogic4();
    }
    // The video closed without its reward.
    void EndOffer() {
        Hide(t.controller().AdvertiseEggchance);
        table().onEndGame();
    }
    bool RunUntilNormalTable(double maxSeconds = 30) {
        return t.RunUntil([&] { return t.profile().CurrentGameID == Global::GEME_NORMAL && t.Tappable("StartBtn"); },
                          maxSeconds);
    }

    test::TestWorld t;
    BallClock clock;
};

}  // namespace eggspin::eggchance_test
