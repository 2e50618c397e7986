#include <gtest/gtest.h>

#include <string>

#include "core/ProfileKeys.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;

constexpr const char* kNotice = "SaveNotice/NoticeObj";
constexpr const char* kText = "SaveNotice/NoticeObj/Text";

TEST(SaveNotice, AFailedSaveIsShownUntilASaveSucceeds) {
    TestWorld t;
    EXPECT_FALSE(t.Shown(kNotice));

    t.store().FailSaves("the disk is full");
    TestWorld::SetStakes(0, 10, 0, 0);
    t.Tap("StartBtn");  // the start of a round saves the stake just paid
    t.Frame();
    ASSERT_TRUE(t.Shown(kNotice));
    EXPECT_EQ(t.Text(kText), "Your progress can't be saved: the disk is full");
    EXPECT_FALSE(t.store().Flushed().count(std::string(ProfileKeys::PlayerCoin)));

    // It lasts: through the round, the menu's stopped clock, and the disk coming back,
    // until the next save point has actually saved.
    t.Run(20);
    t.Tap("Header/MenuBtn");
    t.Run(2);
    EXPECT_TRUE(t.Shown(kNotice));
    t.store().FailSaves("");
    t.Run(1);
    EXPECT_TRUE(t.Shown(kNotice));

    const int tries = t.store().FlushCount();
    t.session().OnPause();  // the next save point tries again
    t.Frame();
    EXPECT_GT(t.store().FlushCount(), tries);
    EXPECT_FALSE(t.Shown(kNotice));
    EXPECT_EQ(t.store().Flushed().at(std::string(ProfileKeys::PlayerCoin)), std::to_string(t.profile().nPlayerCoin));
}

TEST(SaveNotice, ASaveThatCanOnlyBeReadIsShownFromTheFirstFrame) {
    TestWorld t(12345, [](MemoryPreferenceStore& store) {
        store.SetInt(std::string(ProfileKeys::PlayerCoin), 4321);
        store.FailSaves("the save's profile.db-journal file belongs to another user");
    });
    EXPECT_EQ(t.profile().nPlayerCoin, 4321) << "the save is played on";
    ASSERT_TRUE(t.Shown(kNotice));
    EXPECT_EQ(t.Text(kText),
              "Your progress can't be saved: the save's profile.db-journal file belongs to another user");
    // A long reason gets smaller letters, still readable.
    EXPECT_LT(t.LabelAt(kText)->fontSize, 24);
    EXPECT_GE(t.LabelAt(kText)->fontSize, 15);
}

}  // namespace
}  // namespace eggspin
