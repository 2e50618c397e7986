// The sparkle ring on an offer window: fifty sparkles on their circles, a fade
// in and out per pass, a rest, and a fresh ring each time the window opens.
#include <cmath>

#include "ads/AdsFixture.h"
#include "ads/AdvertiseEffect.h"
#include "platform/Widget.h"

namespace eggspin::test {
namespace {

class SparkleRing : public AdsTest {
protected:
    AdvertiseEffect* Ring() {
        SceneObject* effect = t.Find("AdvertiseCoin/Prize/Effect");
        return effect ? effect->GetComponent<AdvertiseEffect>() : nullptr;
    }
    size_t LiveSparkles() {
        size_t n = 0;
        for (const auto& child : t.Find("AdvertiseCoin/Prize/Effect")->children())
            if (!child->IsDestroyed()) ++n;
        return n;
    }
};

TEST_F(SparkleRing, FiftySparklesSweepTheirCirclesAndFade) {
    OpenOffer(Global::AD_COIN);
    t.Run(0.5);
    AdvertiseEffect* ring = Ring();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->effectObj.size(), 50u);
    EXPECT_EQ(LiveSparkles(), 50u);
    for (size_t i = 0; i < ring->effectObj.size(); ++i) {
        SCOPED_TRACE(i);
        SceneObject* s = ring->effectObj[i];
        EXPECT_GE(s->localScale.x, 0.08f);
        EXPECT_LE(s->localScale.x, 0.4f);
        EXPECT_EQ(s->localScale.x, s->localScale.y);
        EXPECT_EQ(s->localScale.z, 0);
        EXPECT_GE(ring->effectRange[i], 70.7f);
        EXPECT_LE(ring->effectRange[i], 90.5f);
        EXPECT_FLOAT_EQ(ring->startAngle[i], 2.0f * static_cast<float>(i) / 50.0f);
        auto* w = s->GetComponent<Widget>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->depth, ring->baseDepth + AdvertiseEffect::kSparkleDepth);
        const float p = ring->value[i];
        if (p <= 0) continue;
        // On its circle at its angle, as bright as its progress says.
        const float theta = (ring->startAngle[i] + p * ring->speed[i]) * 3.14159265f;
        EXPECT_NEAR(s->localPosition.x, ring->effectRange[i] * std::cos(theta), 1e-3);
        EXPECT_NEAR(s->localPosition.y, ring->effectRange[i] * std::sin(theta), 1e-3);
        EXPECT_NEAR(w->alpha(), std::sin(p * 3.14159265f), 1e-4);
    }
    // The first sparkles lead, the last ones join two per step.
    EXPECT_GT(ring->value.front(), ring->value.back());
}

TEST_F(SparkleRing, PassEndsWhenTheLastSparkleIsDoneAndRestartsAfterARest) {
    OpenOffer(Global::AD_COIN);
    AdvertiseEffect* ring = Ring();
    ASSERT_TRUE(t.RunUntil([&] { return ring->Passes() == 1; }, 5));
    EXPECT_GE(ring->value.back(), 1.0f);
    t.Run(0.5);
    EXPECT_GE(ring->value.back(), 1.0f);  // resting
    t.Run(0.7);
    EXPECT_LT(ring->value.front(), 1.0f);  // a new pass
}

TEST_F(SparkleRing, ReopeningTheWindowMakesAFreshRing) {
    OpenOffer(Global::AD_COIN);
    t.Run(0.5);
    SceneObject* first = Ring()->effectObj.front();
    c().closeAdvertiseWindow();
    t.Frame();
    OpenOffer(Global::AD_COIN);
    t.Run(0.5);
    EXPECT_NE(Ring()->effectObj.front(), first);
    EXPECT_EQ(LiveSparkles(), 50u);
}

}  // namespace
}  // namespace eggspin::test
