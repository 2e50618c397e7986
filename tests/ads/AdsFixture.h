#pragma once
// The whole game with the scripted ad network: open an offer, make a video
// ready, watch it, and read what it paid.
#include <gtest/gtest.h>

#include <string>

#include "core/ProfileKeys.h"
#include "support/TestWorld.h"

namespace eggspin::test {

using VideoEvent = ScriptedAdNetwork::VideoEvent;

class AdsTest : public ::testing::Test {
protected:
    TestWorld t;

    GeneralGameUIManager& c() { return t.controller(); }
    ScriptedAdNetwork& ads() { return t.ads(); }

    // The network reports a video ready; the frame hands the event over.
    void VideoReady() {
        ads().Raise({VideoEvent::Loaded});
        t.Frame();
    }
    // The offer of this kind opens, as its caller in the game opens it.
    void OpenOffer(int32_t kind) {
        c().advert_state = kind;
        c().showAdvertiseWindow();
        t.Frame();
    }
    // A raise and the frame that hands it over.
    void Events(std::initializer_list<VideoEvent> events) {
        ads().Raise(events);
        t.Frame();
    }
    // The coins a restart would load.
    int32_t SavedCoins() {
        const auto& flushed = t.store().Flushed();
        auto it = flushed.find(std::string(ProfileKeys::PlayerCoin));
        return it == flushed.end() ? -1 : std::stoi(it->second);
    }
    // Fills the tray, so the table's frame tick opens the egg chance.
    void EnterEggChance() {
        for (int i = 0; i < MainGameManager::TRAY_SIZE; ++i) t.profile().nPlayerGetEggs[i] = Global::EGG_WHITE;
        t.Frame();
        ASSERT_EQ(t.profile().CurrentGameID, Global::GEME_SUB_EGGCHANCE);
    }
};

}  // namespace eggspin::test
