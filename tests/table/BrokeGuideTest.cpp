// A player who cannot cover the smallest stake is pointed at FREE, or at the video
// offer once FREE is used up for the day; nothing points while a window is open.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace eggspin {
namespace {

using test::TestWorld;

TEST(BrokeGuide, PointsAtFreeThenAtTheVideoOfferOnlyWhileBroke) {
    TestWorld t;
    t.Frame();
    EXPECT_FALSE(t.Shown("BrokeHint"));
    t.profile().nPlayerCoin = 9;
    t.profile().nPlayerDiamond = 0;
    t.controller().init();
    t.Frame();
    ASSERT_TRUE(t.Shown("CoinAdvertisePart"));
    EXPECT_TRUE(t.Shown("BrokeHint"));
    EXPECT_FALSE(t.Shown("BrokeVideoBtn"));

    t.controller().onClickMenuBtn();
    t.Frame();
    EXPECT_FALSE(t.Shown("BrokeHint")) << "a window is open";
    t.controller().onClickMenuOKBtn();

    // FREE used up for today: the video offer instead.
    t.Find("CoinAdvertisePart")->SetActive(false);
    t.Frame();
    EXPECT_FALSE(t.Shown("BrokeHint"));
    t.Tap("BrokeVideoBtn");
    EXPECT_TRUE(t.Shown("AdvertiseCoin"));
    t.controller().closeAdvertiseWindow();

    t.profile().nPlayerCoin = 10;
    t.Frame();
    EXPECT_FALSE(t.Shown("BrokeVideoBtn")) << "ten coins cover a stake";
}

}  // namespace
}  // namespace eggspin
