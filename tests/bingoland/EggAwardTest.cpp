#include <gtest/gtest.h>

#include "bingoland/BingoLandFixture.h"
#include "sidegames/EggAward.h"

namespace eggspin::bingoland_test {
namespace {

// The award steps every side game shares, on a bare egg sprite.
class EggAwardTest : public BingoLandFixture {
protected:
    SceneObject* eggObject = world.CreateObject("Egg");
    Sprite* eggSprite = eggObject->AddComponent<Sprite>();
    std::array<int32_t, 2> won{Global::EGG_NONE, Global::EGG_NONE};

    void showEgg(int32_t kind) {
        Show(eggObject);
        eggSprite->spriteName = std::string(Global::EGG_SPRITE_NAME[size_t(kind)]);
    }
};

TEST_F(EggAwardTest, TheKindComesFromTheSpriteAndGoesToTheSlotsTheRecordAndTheTray) {
    SceneObject* trayPlace = world.CreateObject("Tray0");
    SceneObject* trayEgg = trayPlace->AddChild("Egg");
    auto* traySprite = trayEgg->AddComponent<Sprite>();
    controller->EggObjects[0] = trayPlace;

    showEgg(Global::EGG_Lv7);
    EXPECT_EQ(awardEgg(*controller, won, eggSprite, eggObject), Global::EGG_Lv7);
    EXPECT_FALSE(IsShown(eggObject));
    EXPECT_EQ(won, (std::array<int32_t, 2>{Global::EGG_Lv7, Global::EGG_NONE}));
    EXPECT_EQ(profile->nPlayerGetEggs[0], Global::EGG_Lv7);
    EXPECT_TRUE(IsShown(trayEgg));
    EXPECT_EQ(traySprite->spriteName, "egg_Lv7");

    showEgg(Global::EGG_BROWN);
    awardEgg(*controller, won, eggSprite, eggObject);
    EXPECT_EQ(won, (std::array<int32_t, 2>{Global::EGG_Lv7, Global::EGG_BROWN}));
    EXPECT_EQ(profile->nPlayerGetEggs[1], Global::EGG_BROWN);
}

TEST_F(EggAwardTest, WithEverySlotFullTheEggIsStillRecordedAndTakenOffTheBoard) {
    profile->nPlayerGetEggs.fill(Global::EGG_WHITE);
    showEgg(Global::EGG_GOLDEN);
    awardEgg(*controller, won, eggSprite, eggObject);
    EXPECT_EQ(won[0], Global::EGG_GOLDEN);
    EXPECT_FALSE(IsShown(eggObject));
    for (int32_t slot : profile->nPlayerGetEggs) EXPECT_EQ(slot, Global::EGG_WHITE);
}

TEST_F(EggAwardTest, AMissingSpriteAwardsNothing) {
    EXPECT_EQ(awardEgg(*controller, won, nullptr, eggObject), Global::EGG_NONE);
    EXPECT_TRUE(IsShown(eggObject));
    EXPECT_EQ(won[0], Global::EGG_NONE);
    EXPECT_EQ(profile->nPlayerGetEggs[0], Global::EGG_NONE);
    EXPECT_TRUE(services.log.Contains("awardEgg"));
}

}  // namespace
}  // namespace eggspin::bingoland_test
