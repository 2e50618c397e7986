/*
 * Exercises the scene world without a display: component lifecycle, transforms, copies, tweens,
 * taps, cached child lookups and singletons. A test builds its own World, adds objects and
 * components, and drives time by hand with Step or RunFor. Some effects have to show at once, such
 * as waking on activation, while others are checked only after a step, such as the end of a
 * destroyed object. Where a check stands relative to the Step calls is therefore part of what it
 * tests.
 */
#include <gtest/gtest.h>

#include "core/MainGameManager.h"
#include "core/TransformUtils.h"
#include "platform/Button.h"
#include "platform/ButtonGate.h"
#include "platform/LayoutProbe.h"
#include "platform/Label.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace eggspin {
namespace {

// Counts the lifecycle calls it receives, so a test can tell a missing call from a repeated one.
struct Counter : Cloneable<Counter> {
    int awakes = 0, starts = 0, updates = 0, enables = 0, disables = 0, destroys = 0;
    // Points to a counter owned by the test, because the component's own fields can't be read once
    // it has been destroyed.
    int* destroyedFlag = nullptr;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnDestroy() override {
        ++destroys;
        if (destroyedFlag) ++*destroyedFlag;
    }
};

TEST(Scene, LifecycleFollowsActivation) {
    World world;
    SceneObject* parent = world.CreateObject("parent");
    SceneObject* child = world.CreateObject("child", parent);
    auto* c = child->AddComponent<Counter>();
    parent->SetActive(false);
    world.Step(0.1);
    // The child is active itself; its inactive parent alone holds it back.
    EXPECT_EQ(c->awakes, 0) << "Awake waits until the object is first active";
    parent->SetActive(true);
    // Checked before the next step: activating the parent wakes the child within the call.
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(c->starts, 1);
    // Start ran once over the two steps, while Update ran in both, the first one included.
    EXPECT_EQ(c->updates, 2);
    parent->SetActive(false);
    EXPECT_EQ(c->disables, 1);
    world.Step(0.1);
    EXPECT_EQ(c->updates, 2);
    int destroyed = 0;
    c->destroyedFlag = &destroyed;
    world.Destroy(parent);
    // The child can no longer be found by name as soon as its parent is destroyed, before any
    // step.
    EXPECT_EQ(world.FindByName("child"), nullptr);
    world.Step(0.1);
    // Read through the flag, since c may no longer be used here.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Scene, AnAwakeThatActivatesMoreWakesEachOnce) {
    World world;
    SceneObject* later = world.CreateObject("later");
    later->SetActive(false);
    auto* inner = later->AddComponent<Counter>();
    // Activates one object and creates another from inside Awake, so the set of objects to wake
    // changes while the world is still waking them.
    struct Activator : Component {
        SceneObject* target = nullptr;
        void Awake() override {
            target->SetActive(true);
            world().Instantiate(*target, nullptr, {});
        }
    };
    SceneObject* first = world.CreateObject("first");
    first->AddComponent<Activator>()->target = later;
    auto* outer = first->AddComponent<Counter>();
    world.Step(0.016);
    // Woken by the nested SetActive, later must not be woken again by the step that is still
    // running.
    EXPECT_EQ(inner->awakes, 1);
    // This counter was added after the Activator on the same object, and still wakes exactly once
    // despite the nested work.
    EXPECT_EQ(outer->awakes, 1);
    EXPECT_EQ(inner->enables, 1);
}

TEST(Scene, PathsTransformsAndTags) {
    World world;
    SceneObject* table = world.CreateObject("Table");
    SceneObject* bet = world.CreateObject("Bet", table);
    SceneObject* value = world.CreateObject("Value", bet);
    value->tag = "Ball";
    EXPECT_EQ(table->Find("Bet/Value"), value);
    EXPECT_EQ(table->Find("Bet/Nope"), nullptr);
    EXPECT_EQ(TransformUtils::GetFullPath(value), "Table/Bet/Value");
    EXPECT_EQ(world.FindWithTag("Ball"), value);

    table->localPosition = {10, 0, 0};
    table->localEulerAngles = {0, 90, 0};
    bet->localPosition = {0, 0, 5};
    // A quarter turn about y carries the parent's +z onto world +x, so 5 along local z lands at 10
    // + 5 = 15.
    const Vec3 w = bet->WorldPosition();
    EXPECT_NEAR(w.x, 15, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    bet->SetWorldPosition({10, 0, -3});
    // The target lies 3 along world -z from the parent, which is the parent's local +x.
    EXPECT_NEAR(bet->localPosition.x, 3, 1e-4);  // the parent is turned a quarter
    EXPECT_NEAR(bet->localPosition.z, 0, 1e-4);
    // Re-parenting keeps the world position.
    SceneObject* other = world.CreateObject("Other");
    // The old parent is turned and moved while the new one sits at the origin, so the local
    // position has to be recomputed to keep the world one.
    bet->SetParent(other, true);
    EXPECT_NEAR(bet->WorldPosition().x, 10, 1e-4);
    EXPECT_NEAR(bet->WorldPosition().z, -3, 1e-4);
}

TEST(Scene, InstantiateCopiesTheTreeAndItsComponents) {
    World world;
    // Objects below Templates() serve only as sources for Instantiate.
    SceneObject* templ = world.CreateObject("Ball", &world.Templates());
    templ->tag = "Ball";
    world.CreateObject("Shine", templ)->AddComponent<Sprite>()->spriteName = "ball";
    auto* counter = templ->AddComponent<Counter>();
    world.Step(0.1);
    EXPECT_EQ(counter->awakes, 0) << "templates never wake";
    SceneObject* made = world.Instantiate(*templ, nullptr, {1, 2, 3});
    EXPECT_EQ(made->tag, "Ball");
    EXPECT_EQ(made->WorldPosition(), (Vec3{1, 2, 3}));
    ASSERT_NE(made->Find("Shine"), nullptr);
    EXPECT_EQ(made->Find("Shine")->GetComponent<Sprite>()->spriteName, "ball");
    auto* copy = made->GetComponent<Counter>();
    ASSERT_NE(copy, nullptr);
    // The copy needs a component of its own; a shared one would mix the state of copy and
    // template.
    EXPECT_NE(copy, counter);
    // Awake has run by the time Instantiate returns, with no step in between.
    EXPECT_EQ(copy->awakes, 1);
}

TEST(Scene, TweensPlayResetAndStop) {
    World world;
    SceneObject* o = world.CreateObject("o");
    Tween* move = AddTween(*o, TweenKind::Position, 1.0f);
    move->from = {0, 0, 0};
    move->to = {100, 0, 0};
    Tween* fade = AddTween(*o, TweenKind::Alpha, 0.5f);
    fade->SetFromTo(1, 0);
    // The index counts tweens of the asked kind only: fade is number 0 although move was added
    // before it.
    EXPECT_EQ(GetTween(*o, TweenKind::Alpha, 0), fade);
    EXPECT_EQ(GetTween(*o, TweenKind::Alpha, 1), nullptr);
    world.Step(0.1);
    EXPECT_EQ(o->localPosition.x, 0) << "a tween waits to be played";
    move->Restart();
    world.RunFor(0.5, 60);
    // Halfway through a one-second move from 0 to 100; the tolerance leaves room for frame steps.
    EXPECT_NEAR(o->localPosition.x, 50, 2);
    world.RunFor(1.0, 60);
    // Compared exactly: running past the duration must stop on the end value, without overshoot.
    EXPECT_EQ(o->localPosition.x, 100);
    EXPECT_FALSE(move->IsPlaying());
    fade->Restart();
    EXPECT_EQ(o->alpha, 1);
    world.SetTimeScale(0);
    world.RunFor(1.0, 60);
    EXPECT_EQ(o->alpha, 1) << "game-time tweens stand still while time is stopped";
    // A full second passes for a half-second fade, yet it is still playing, because scaled time
    // did not advance.
    EXPECT_TRUE(fade->IsPlaying());
}

TEST(Scene, TheTopmostEnabledButtonTakesTheTap) {
    World world;
    int below = 0, above = 0, pressed = 0, released = 0;
    // Both buttons sit at the origin with sprites of the same size, so a tap at (10, 10) is inside
    // both and only depth decides.
    auto button = [&](const char* name, int depth, int* clicks) {
        SceneObject* o = world.CreateObject(name);
        auto* s = o->AddComponent<Sprite>();
        s->width = s->height = 100;
        s->depth = depth;
        auto* b = o->AddComponent<Button>();
        // Captures the pointer by value; a reference to the parameter would dangle once this
        // helper returns.
        b->onClick = [clicks] { ++*clicks; };
        return b;
    };
    Button* low = button("low", 1, &below);
    Button* high = button("high", 5, &above);
    low->onPress = [&] { ++pressed; };
    low->onRelease = [&] { ++released; };
    world.AwakePending();
    // Press and release both arrive before one step, as in a quick tap, and must still make a
    // click.
    world.InputState().PointerDown({10, 10});
    world.InputState().PointerUp({10, 10});
    world.Step(0.016);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // A disabled button must not swallow the tap, so the one below gets the press.
    high->isEnabled = false;
    world.InputState().PointerDown({10, 10});
    world.Step(0.016);
    EXPECT_EQ(pressed, 1);
    // Released outside: no click, but the release reaches the pressed button.
    world.InputState().PointerUp({300, 300});
    world.Step(0.016);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(below, 0);
}

// A neighbour shown late in a frame (after the gate looked) has the taps at once: the held
// button neither takes a tap nor is listed as taking one until the neighbour goes.
TEST(Scene, AButtonGateHoldsBackTheMomentItsConditionHolds) {
    World world;
    int arrowClicks = 0;
    SceneObject* arrowObject = world.CreateObject("arrow");
    auto* arrowSprite = arrowObject->AddComponent<Sprite>();
    arrowSprite->width = arrowSprite->height = 100;
    auto* arrow = arrowObject->AddComponent<Button>();
    arrow->onClick = [&] { ++arrowClicks; };
    bool neighbourShown = false;
    auto* gate = world.CreateObject("gate")->AddComponent<ButtonGate>();
    // The condition is a function, so it can be asked again at any time instead of being read from
    // a state stored at the last Update.
    gate->closed = [&] { return neighbourShown; };
    gate->buttons = {arrow};
    // Lets the gate run once with its condition false, so the arrow starts out open.
    world.Step(0.016);
    auto listed = [&] {
        for (const TapTarget& t : TapTargets(world))
            if (t.name == "arrow") return true;
        return false;
    };
    ASSERT_TRUE(listed());
    neighbourShown = true;  // as a sequence would, after every Update of the frame
    // No step has run since the flag changed, so the listing has to ask the condition itself.
    EXPECT_FALSE(listed());
    world.InputState().PointerDown({10, 10});
    world.InputState().PointerUp({10, 10});
    world.Step(0.016);
    EXPECT_EQ(arrowClicks, 0);
    neighbourShown = false;
    // Gives the gate a frame to open again before the next tap.
    world.Step(0.016);
    world.InputState().PointerDown({10, 10});
    world.InputState().PointerUp({10, 10});
    world.Step(0.016);
    EXPECT_EQ(arrowClicks, 1);
    EXPECT_TRUE(listed());
}

TEST(Scene, ChildLookupCachesByTypeAndRetriesMisses) {
    World world;
    SceneObject* root = world.CreateObject("root");
    SceneObject* value = world.CreateObject("Value", world.CreateObject("Coins", root));
    auto* label = value->AddComponent<Label>();
    EXPECT_EQ(TransformUtils::GetChild<Label>(root, "Coins/Value"), label);
    // The Label found before under the same path must not answer a lookup for another type.
    EXPECT_EQ(TransformUtils::GetChild<Sprite>(root, "Coins/Value"), nullptr);
    auto* sprite = value->AddComponent<Sprite>();
    EXPECT_EQ(TransformUtils::GetChild<Sprite>(root, "Coins/Value"), sprite) << "a miss is not remembered";
    EXPECT_EQ(TransformUtils::GetChild<Label>(root, "Coins/Value"), label);
    // A destroyed child's cached component is never handed out again.
    world.Destroy(value);
    // Ends the frame in which the object was destroyed; the cached Label from the lookups above
    // must be gone afterwards.
    world.Step(0.016);
    EXPECT_EQ(TransformUtils::GetChild<Label>(root, "Coins/Value"), nullptr);
}

// Copies made and destroyed all game long (the flying bombs) leave nothing behind in the
// lookup cache, nor do the children of a destroyed copy that were roots of lookups.
TEST(Scene, ChildLookupsOfDestroyedCopiesAreForgotten) {
    World world;
    SceneObject* templ = world.CreateObject("Bomb", &world.Templates());
    world.CreateObject("Value", world.CreateObject("Number", templ))->AddComponent<Label>();
    SceneObject* kept = world.CreateObject("Kept");
    world.CreateObject("Value", kept)->AddComponent<Label>();
    ASSERT_NE(TransformUtils::GetChild<Label>(kept, "Value"), nullptr);
    world.Step(0.016);
    // Taken after the lookup on kept, so the baseline already includes its entry.
    const size_t before = TransformUtils::CachedRoots();
    for (int round = 0; round < 50; ++round) {
        SceneObject* copy = world.Instantiate(*templ, nullptr, {});
        EXPECT_NE(TransformUtils::GetChild<Label>(copy, "Number/Value"), nullptr);
        // Makes a child of the copy a lookup root too. Destroying the copy must therefore clear
        // the entries of its descendants as well as its own.
        EXPECT_NE(TransformUtils::GetChild<Label>(copy->Find("Number"), "Value"), nullptr);
        // With no path the lookup is on the copy itself, which has no Label; this miss must leave
        // nothing behind either.
        EXPECT_EQ(TransformUtils::GetChild<Label>(copy), nullptr);
        world.Destroy(copy);
        world.Step(0.016);
    }
    // Two successful lookup roots a round over 50 rounds would add 100 entries if none were
    // forgotten.
    EXPECT_EQ(TransformUtils::CachedRoots(), before);
    EXPECT_NE(TransformUtils::GetChild<Label>(kept, "Value"), nullptr) << "live objects keep their entries";
}

TEST(Scene, SingletonFindsCreatesAndComplains) {
    MemoryLog log;
    // The log is installed by pointer, so it has to outlive its use; the last line of the test
    // uninstalls it before it goes out of scope.
    Services::Install(&log);
    {
        World world;
        MainGameManager* made = MainGameManager::Instance();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->gameObject().name, "(singleton) MainGameManager");
        // The second call finds the object the first one created instead of making another.
        EXPECT_EQ(MainGameManager::Instance(), made);
    }
    {
        World world;
        auto* first = world.CreateObject("a")->AddComponent<MainGameManager>();
        world.CreateObject("b")->AddComponent<MainGameManager>();
        // A new world must not return the instance of the previous one, which was destroyed with
        // its world. Of two candidates the first created is used, and the duplicate is logged.
        EXPECT_EQ(MainGameManager::Instance(), first);
        EXPECT_TRUE(log.Contains("there should never be more than 1 singleton"));
    }
    Services::Install(static_cast<ILog*>(nullptr));
}

}  // namespace
}  // namespace eggspin
