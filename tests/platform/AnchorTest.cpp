/*
 * Checks how a screen measured in CSS pixels becomes a canvas measured in units, and how anchored
 * objects and buttons follow it. A test builds a World, passes it a Screen::Fit result through
 * SetScreen, then reads back positions, scales or hit areas. The canvas origin is its middle with
 * y pointing up, so a 720 by 1280 canvas runs from -360 to 360 and from -640 to 640. The anchor
 * tests call AwakePending once after setting up; a later SetScreen has to move the objects by
 * itself, without a step.
 */
#include <gtest/gtest.h>

#include "platform/Anchor.h"
#include "platform/Button.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace eggspin {
namespace {

TEST(ScreenFit, ShortSideIsTheFixedSpanAndNotchesAreCut) {
    struct Case {
        float w, h;
        Vec2 size;
        // CSS pixels covered by one canvas unit. Dividing by it turns pixels into units: 915 /
        // (412 / 720) is about 1599.
        float cssPerUnit;
    };
    const Case cases[] = {
        {360, 640, {720, 1280}, 0.5f},
        {412, 915, {720, 1599.0f}, 412.0f / 720},
        {915, 412, {1599.0f, 720}, 412.0f / 720},
        {1920, 1080, {1280, 720}, 1.5f},
        // A tablet is wider than the boards: the canvas keeps its height and gains width.
        {820, 1180, {889, 1280}, 1180.0f / 1280},
    };
    // For the tablet, 820 / (1180 / 1280) is about 889.49, so the half-unit tolerance on sizes
    // only just takes in the rounded 889.
    for (const Case& c : cases) {
        const Screen s = Screen::Fit(c.w, c.h);
        EXPECT_NEAR(s.size.x, c.size.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.size.y, c.size.y, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(s.cssPerUnit, c.cssPerUnit, 1e-4f);
        EXPECT_EQ(s.Landscape(), c.w > c.h);
    }
    // 47 CSS px of notch on a 360 px wide phone is 94 units; a silly inset is held to a third.
    const Screen notched = Screen::Fit(360, 640, {0, 47, 0, 2000});
    EXPECT_NEAR(notched.SafeArea().top, 640 - 94, 0.01f);
    // The 2000 px inset would be 4000 units, more than the whole canvas. Held to a third of 1280,
    // it leaves the bottom edge at about -213.
    EXPECT_NEAR(notched.SafeArea().bottom, -640 + 1280.0f / 3, 0.01f);
    // At 0.5 px a unit, 96 units are 48 CSS px.
    EXPECT_NEAR(notched.MinHitUnits(), 96, 0.01f);
}

// The members are initialized in the order they are declared, and each initializer uses one above
// it, so the order must stay.
struct AnchorWorld {
    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* o = world.CreateObject("Thing", canvas);
    Anchor* anchor = o->AddComponent<Anchor>();
};

TEST(Anchor, FollowsTheSafeEdgesInBothArrangements) {
    AnchorWorld w;
    // Portrait: 40 units below the top edge's middle; landscape: in the right half's middle.
    w.anchor->portrait = {{0.5f, 1}, {0, -40}};
    w.anchor->landscape = {{1, 0.5f}, {-360, 0}};
    w.world.SetScreen(Screen::Fit(360, 640, {0, 20, 0, 0}));  // 40 units of notch
    w.world.AwakePending();
    // Half the height, less the notch, less the anchor's own offset: 560.
    EXPECT_FLOAT_EQ(w.o->localPosition.y, 640 - 40 - 40);
    EXPECT_FLOAT_EQ(w.o->localPosition.x, 0);

    w.world.SetScreen(Screen::Fit(1280, 720));
    EXPECT_FLOAT_EQ(w.o->localPosition.x, 640 - 360);
    EXPECT_FLOAT_EQ(w.o->localPosition.y, 0);

    // A taller phone: the top edge moves out and the object with it.
    w.world.SetScreen(Screen::Fit(412, 915));
    EXPECT_NEAR(w.o->localPosition.y, 1599.0f / 2 - 40, 0.05f);
}

TEST(Anchor, ScalesToFitAndKeepsARowTogether) {
    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    // Two parts of a 700-unit row anchored at the same point, in a room half the screen wide.
    AnchorPlace row{{0.25f, 0.5f}, {0, 0}, {0, 0}, 1, {700, 0}, {0.5f, 1}, {-20, 0}};
    SceneObject* left = world.CreateObject("Left", canvas);
    SceneObject* right = world.CreateObject("Right", canvas);
    AnchorPlace l = row, r = row;
    l.offset = {-200, 0};
    r.offset = {200, 0};
    left->AddComponent<Anchor>()->SetBoth(l);
    right->AddComponent<Anchor>()->SetBoth(r);
    world.SetScreen(Screen::Fit(1280, 720));  // room 620 of 700
    world.AwakePending();
    // The room is half of 1280 less 20, which is 620, so the 700-unit row shrinks to about 0.886.
    const float s = 620.0f / 700;
    EXPECT_NEAR(left->localScale.x, s, 1e-4f);
    // The offsets shrink with the art: parts 400 units apart end up about 354 apart. Scaling the
    // art alone would open gaps in the row.
    EXPECT_NEAR(right->localPosition.x - left->localPosition.x, 400 * s, 0.01f);
    // The row stays centred on its anchor point, a quarter of the way across: -640 + 320.
    EXPECT_NEAR((left->localPosition.x + right->localPosition.x) / 2, -320, 0.01f);
    // Room enough: never larger than asked.
    world.SetScreen(Screen::Fit(2400, 720));
    // The room is now 1200 - 20 = 1180, but the scale stops at the 1 given in the row.
    EXPECT_FLOAT_EQ(left->localScale.x, 1);
}

TEST(Anchor, AMovingObjectKeepsItsCourseWhenTheScreenTurns) {
    AnchorWorld w;
    w.anchor->portrait = {{1, 0}, {-100, 100}};
    w.anchor->landscape = {{1, 0}, {-200, 100}};
    w.world.SetScreen(Screen::Fit(360, 640));
    w.world.AwakePending();
    const Vec3 home = w.o->localPosition;
    Tween* slide = AddTween(*w.o, TweenKind::Position, 1);
    slide->from = home + Vec3{300, 0, 0};
    slide->to = home;
    slide->Restart();
    w.world.RunFor(0.5);
    const Vec3 before = w.o->localPosition;
    // Makes sure the slide is still under way; at rest, the checks below would not test a moving
    // object.
    ASSERT_GT(before.x, home.x);

    w.world.SetScreen(Screen::Fit(640, 360));
    // Difference between the two resting places: (440, -260) in landscape less (260, -540) in
    // portrait gives (180, 280).
    const Vec3 move{(640 - 200) - (360 - 100), (-360 + 100) - (-640 + 100), 0};
    EXPECT_NEAR(w.o->localPosition.x, before.x + move.x, 0.01f);
    EXPECT_NEAR(w.o->localPosition.y, before.y + move.y, 0.01f);
    w.world.RunFor(1);
    // The tween's end has to move too, or the slide would finish at the portrait place.
    EXPECT_NEAR(w.o->localPosition.x, home.x + move.x, 0.01f);
    EXPECT_NEAR(w.o->localPosition.y, home.y + move.y, 0.01f);
}

TEST(Anchor, FillScreenCoversTheWholeCanvasNotchesIncluded) {
    AnchorWorld w;
    auto* sprite = w.o->AddComponent<Sprite>();
    w.anchor->fillScreen = true;
    w.world.SetScreen(Screen::Fit(915, 412, {40, 0, 40, 0}));
    w.world.AwakePending();
    // The full 1599 units, although 40 px are cut from the safe area on both sides.
    EXPECT_NEAR(sprite->width, 1599.0f, 0.05f);
    EXPECT_FLOAT_EQ(sprite->height, 720);
}

TEST(ButtonHitArea, GrowsToAThumbButNeverShrinksTheArt) {
    World world;
    SceneObject* canvas = world.CreateObject("Canvas");
    SceneObject* small = world.CreateObject("Small", canvas);
    auto* b = small->AddComponent<Button>();
    b->size = {40, 40};
    b->onClick = [] {};
    SceneObject* big = world.CreateObject("Big", canvas);
    big->localPosition = {300, 0, 0};
    auto* wide = big->AddComponent<Button>();
    wide->size = {200, 120};
    wide->onClick = [] {};
    world.AwakePending();
    world.SetScreen(Screen::Fit(360, 640));  // 96 units to a thumb
    // The 40-unit art grows to 96 units, 48 to either side of its centre, so 47 hits and 49
    // misses.
    EXPECT_TRUE(b->Contains({47, -47}));
    EXPECT_FALSE(b->Contains({49, 0}));
    EXPECT_FLOAT_EQ(wide->HitArea().Width(), 200);
    EXPECT_FLOAT_EQ(wide->HitArea().Height(), 120);
    world.SetScreen(Screen::Fit(1920, 1080));  // 32 units: the art itself
    // The art reaches 20 units from its centre and already exceeds the 32-unit minimum, so nothing
    // is added.
    EXPECT_FALSE(b->Contains({30, 0}));
    EXPECT_TRUE(b->Contains({19, 19}));
}

}  // namespace
}  // namespace eggspin
