/*
 * Checks timed coroutines, called sequences, against a world whose clock is moved by hand. A
 * component starts a sequence, the world resumes it when its wait is over, and the sequence leaves
 * a mark or a count for the test to read. The cases cover game and real time, frames, physics
 * steps, conditions, stopping and delayed calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace eggspin {
namespace {

struct Probe : Component {
    std::vector<std::pair<std::string, double>> events;
    // Stamps the event with the world's clock as seen from inside the resumed sequence, which is
    // what the timing tests measure.
    void Mark(std::string what) { events.emplace_back(std::move(what), world().Now()); }

    // Measured from the start, the marks fall at 0, 1.0, 2.2, 2.7 (set by Inner) and 2.7 again,
    // since the outer sequence goes on as soon as the awaited one ends.
    Sequence Steps() {
        Mark("start");
        co_await Wait(1.0f);
        Mark("1s");
        co_await Wait(1.2f);
        Mark("2.2s");
        co_await Inner();
        Mark("after-inner");
    }
    Sequence Inner() {
        co_await Wait(0.5f);
        Mark("inner");
    }
    Sequence Forever(int* ticks) {
        for (;;) {
            // Counts before waiting, so a tick stands for a pass begun and a stopped sequence
            // leaves the number frozen.
            ++*ticks;
            co_await NextFrame();
        }
    }
    Sequence Real() {
        co_await WaitReal(1.0f);
        Mark("real");
    }
    Sequence Physics(int* steps) {
        for (int i = 0; i < 3; ++i) {
            co_await NextPhysicsStep();
            ++*steps;
        }
    }
};

// The members depend on each other in this order: the world makes the object, and the object makes
// the probe. Reordering them would use a member before it is initialised.
struct Fixture : ::testing::Test {
    World world;
    SceneObject* obj = world.CreateObject("probe");
    Probe* probe = obj->AddComponent<Probe>();
    Fixture() { world.AwakePending(); }
};

TEST_F(Fixture, WaitsChainOnExactTimesWhateverTheFrameRate) {
    // Moves the clock off zero, so the waits are measured from an uneven start time.
    world.Step(0.013);
    probe->StartSequence(probe->Steps());
    world.RunFor(5, 37);  // an odd frame rate
    ASSERT_EQ(probe->events.size(), 5u);
    const double t0 = probe->events[0].second;
    // A frame here lasts about 0.027 s, yet the tolerance is a millionth: a resumed sequence must
    // see the moment its wait was due, not the time of the frame that noticed it.
    EXPECT_NEAR(probe->events[1].second - t0, 1.0, 1e-6);
    EXPECT_NEAR(probe->events[2].second - t0, 2.2, 1e-6);
    EXPECT_EQ(probe->events[3].first, "inner");
    EXPECT_NEAR(probe->events[3].second - t0, 2.7, 1e-6);
    EXPECT_EQ(probe->events[4].first, "after-inner");
}

TEST_F(Fixture, TimeScaleStretchesGameWaitsButNotRealOnes) {
    world.SetTimeScale(2);
    probe->StartSequence(probe->Steps());
    probe->StartSequence(probe->Real());
    world.RunFor(0.55, 60);  // 1.1 s of game time
    ASSERT_GE(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[1].first, "1s");
    world.SetTimeScale(0);
    const size_t before = probe->events.size();
    // Real time reaches 1.55 s, past the one-second real wait, while game time stays at 1.1 s,
    // short of the 2.2 s mark.
    world.RunFor(1.0, 60);
    // Game time stood still; only the real-time wait ended.
    ASSERT_EQ(probe->events.size(), before + 1);
    EXPECT_EQ(probe->events.back().first, "real");
}

TEST_F(Fixture, StoppingByHandleNameAllAndDeactivation) {
    int a = 0, b = 0, c = 0;
    auto ha = probe->StartSequence(probe->Forever(&a), "a");
    probe->StartSequence(probe->Forever(&b), "b");
    world.RunFor(0.1);
    probe->StopSequence(ha);
    probe->StopSequence("b");
    // Taken right after the stops, so a single further tick of either sequence would show up as a
    // difference.
    const int a1 = a, b1 = b;
    world.RunFor(0.1);
    EXPECT_EQ(a, a1);
    EXPECT_EQ(b, b1);
    probe->StartSequence(probe->Forever(&c));
    obj->SetActive(false);
    // Switched off and on again with no step between, which shows that reactivation doesn't bring
    // the sequence back.
    obj->SetActive(true);
    const int c1 = c;
    world.RunFor(0.1);
    EXPECT_EQ(c, c1) << "deactivation ends the object's sequences";
    EXPECT_EQ(world.Sequences().RunningCount(), 0u);
}

TEST_F(Fixture, ASequenceMayStopItselfAndEveryoneElse) {
    int ticks = 0;
    struct SelfStopper : Component {
        Sequence Run() {
            co_await NextFrame();
            StopAllSequences();  // includes this one: it must end at its next wait
            // Still reached, because stopping doesn't cut the running code short; it only keeps
            // the sequence from being resumed after the next wait.
            ran = true;
            co_await NextFrame();
            ranAfter = true;
        }
        bool ran = false, ranAfter = false;
    };
    auto* s = obj->AddComponent<SelfStopper>();
    world.AwakePending();
    s->StartSequence(s->Run());
    probe->StartSequence(probe->Forever(&ticks));
    world.RunFor(0.1);
    EXPECT_TRUE(s->ran);
    EXPECT_FALSE(s->ranAfter);
}

TEST_F(Fixture, UntilAndPhysicsSteps) {
    bool flag = false;
    bool done = false;
    struct Waiter : Component {
        Sequence Run(bool* flag, bool* done) {
            // The condition holds a copy of the pointer and reads the test's flag afresh at each
            // check, so a later change is seen.
            co_await Until([flag] { return *flag; });
            *done = true;
        }
    };
    auto* w = obj->AddComponent<Waiter>();
    world.AwakePending();
    w->StartSequence(w->Run(&flag, &done));
    int steps = 0;
    probe->StartSequence(probe->Physics(&steps));
    world.RunFor(0.2);
    EXPECT_FALSE(done);
    // At 50 physics steps a second, 0.2 s offers about ten, but the sequence ends itself after
    // three.
    EXPECT_EQ(steps, 3);
    flag = true;
    world.Step(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST_F(Fixture, FixedStepsFollowGameTime) {
    world.RunFor(1.0, 60);
    EXPECT_EQ(world.Time().physicsSteps, 50u);
    world.SetTimeScale(2);
    world.RunFor(1.0, 60);
    // A second at double speed is two seconds of game time: 100 more steps on top of the first 50.
    EXPECT_EQ(world.Time().physicsSteps, 150u);
}

TEST_F(Fixture, InvokeByName) {
    int calls = 0;
    probe->Invoke("later", 0.5f, [&] { ++calls; });
    // Adds 10 rather than 1, so the total tells a failed cancel (11) from a call made twice (2).
    probe->Invoke("cancelled", 0.5f, [&] { calls += 10; });
    probe->CancelInvoke("cancelled");
    world.RunFor(1.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace eggspin
