// The screen of a second copy of the game on a save in use: the message is drawn, and the
// window closes by itself or at a tap once the player had a moment to see it.
#include <gtest/gtest.h>

#include "app/InUseNotice.h"
#include "app/sdl/WindowFrontEnd.h"
#include "platform/Label.h"

namespace eggspin {
namespace {

TEST(InUseNotice, ShowsTheMessageAndClosesByItselfOrAtATap) {
    MemoryLog log;
    WindowOptions wo;
    wo.softwareRenderer = true;
    wo.sound = false;
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "left alone");
        InUseNotice notice("The save is in use by another copy of the game.");
        WindowFrontEnd front(notice, wo, log);
        EXPECT_EQ(notice.CanvasRoot()->Find("InUseWindow/Message")->GetComponent<Label>()->text,
                  "The save is in use by another copy of the game.");
        const RgbaImage image = front.Capture();
        ASSERT_FALSE(image.Empty());
        // White writing across the middle of the window.
        int white = 0;
        const int y0 = image.height * 420 / 960, y1 = image.height * 440 / 960;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* c = image.At(x, y);
                white += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        EXPECT_GT(white, 200) << "no message drawn";

        notice.Step(0.6);
        EXPECT_FALSE(notice.Finished());
        if (tapped) {
            notice.GameWorld().InputState().PointerDown({0, 0});
            notice.GameWorld().InputState().PointerUp({0, 0});
            notice.Step(1.0 / 60);
            EXPECT_TRUE(notice.Finished());
        } else {
            for (double t = 0.6; t < InUseNotice::kShownSeconds - 0.1; t += 0.1) notice.Step(0.1);
            EXPECT_FALSE(notice.Finished());
            notice.Step(0.2);
            EXPECT_TRUE(notice.Finished());
        }
    }
}

}  // namespace
}  // namespace eggspin
