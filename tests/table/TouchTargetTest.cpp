#include <gtest/gtest.h>

#include <cmath>

#include "core/TransformUtils.h"
#include "support/TestWorld.h"

namespace eggspin {
namespace {

// A phone-sized window is 540 points wide for the 720-unit canvas; 44 points
// is the smallest target a finger hits reliably.
constexpr float kMinUnits = 44.0f * 720.0f / 540.0f;

TEST(TouchTargets, EveryButtonIsBigEnoughForAFinger) {
    test::TestWorld t;
    std::vector<Button*> buttons;
    t.world().FindComponents(buttons);
    ASSERT_GT(buttons.size(), 50u);
    std::string small;
    for (Button* b : buttons) {
        const Vec3 scale = b->gameObject().WorldScale();
        const Vec2 size = b->Size();
        const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
        // Full-screen catchers and the like are fine; only small targets matter.
        if (std::min(w, h) + 0.5f < kMinUnits)
            small += "\n  " + TransformUtils::GetFullPath(&b->gameObject()) + " " + std::to_string(int(w)) + "x" +
                     std::to_string(int(h));
    }
    EXPECT_TRUE(small.empty()) << "buttons smaller than " << kMinUnits << " canvas units:" << small;
}

}  // namespace
}  // namespace eggspin
