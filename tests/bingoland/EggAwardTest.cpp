/*
 * Checks how awardEgg takes a won egg off the board: it reads the kind from the sprite's name,
 * enters it in the two-entry record, hands it to the host before asking for a tray refresh, and
 * hides the egg object.
 */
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

    // Shows the egg again, since an award hides it, and sets the name from which awardEgg finds
    // the kind. The kind is an index into EGG_SPRITE_NAME, so EGG_NONE must not be passed.
    void showEgg(int32_t kind) {
        Show(eggObject);
        eggSprite->spriteName = std::string(Global::EGG_SPRITE_NAME[size_t(kind)]);
    }
};

TEST_F(EggAwardTest, TheKindComesFromTheSpriteAndGoesToTheSlotsTheRecordAndTheTray) {
    showEgg(Global::EGG_Lv7);
    EXPECT_EQ(awardEgg(host, won, eggSprite, eggObject), Global::EGG_Lv7);
    EXPECT_FALSE(IsShown(eggObject));
    EXPECT_EQ(won, (std::array<int32_t, 2>{Global::EGG_Lv7, Global::EGG_NONE}));
    // The round puts the egg in the player's slots, then its tray shows it.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"addEgg " + std::to_string(Global::EGG_Lv7), "refreshEggTray"}));

    showEgg(Global::EGG_BROWN);
    awardEgg(host, won, eggSprite, eggObject);
    EXPECT_EQ(won, (std::array<int32_t, 2>{Global::EGG_Lv7, Global::EGG_BROWN}));
    EXPECT_EQ(host.eggAt(1), Global::EGG_BROWN);
}

TEST_F(EggAwardTest, WithBothRecordEntriesTakenTheEggIsStillHandedOnAndTakenOffTheBoard) {
    won = {Global::EGG_WHITE, Global::EGG_WHITE};
    showEgg(Global::EGG_GOLDEN);
    awardEgg(host, won, eggSprite, eggObject);
    // With no free entry left, the newest egg replaces the second one.
    EXPECT_EQ(won[1], Global::EGG_GOLDEN);
    EXPECT_FALSE(IsShown(eggObject));
    EXPECT_EQ(host.eggAt(0), Global::EGG_GOLDEN) << "what a full tray does with it is the round's";
}

TEST_F(EggAwardTest, AMissingSpriteAwardsNothing) {
    // Without a sprite the kind cannot be read, so the egg stays on the board, the host hears
    // nothing and only the log tells of it.
    EXPECT_EQ(awardEgg(host, won, nullptr, eggObject), Global::EGG_NONE);
    EXPECT_TRUE(IsShown(eggObject));
    EXPECT_EQ(won[0], Global::EGG_NONE);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(services.log.Contains("awardEgg"));
}

}  // namespace
}  // namespace eggspin::bingoland_test
