// The rigid-body world on small scenes of its own: which collider a contact
// names, how often it is told, game moves, kinematic followers and bodies that
// go away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/MeshRenderer.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/bullet/BulletTable.h"

namespace eggspin {
namespace {

class ContactLog : public Component {
public:
    std::vector<std::string> touched;
    void OnCollisionEnter(SceneObject& other) override { touched.push_back(other.name); }
};

// Turns its object about the vertical axis every physics step.
class Spin : public Component {
public:
    float degreesPerStep = 3;
    void FixedUpdate() override { gameObject().localEulerAngles.y += degreesPerStep; }
};

class Scene {
public:
    World world;
    BulletTable physics;

    Scene() { world.SetPhysics(&physics); }

    // A fixed body at `at` whose colliders are boxes named by `names`, side by side along x.
    SceneObject* Board(Vec3 at, std::vector<std::string> names, SceneObject* parent = nullptr) {
        SceneObject* board = world.CreateObject("Board", parent);
        board->localPosition = at;
        auto* rb = board->AddComponent<RigidBody>();
        rb->isKinematic = true;
        Mesh(board, MeshShape::Cylinder, {0.2f, 0.1f, 0.2f});  // a body shows a mesh of its own: a small hub
        for (size_t i = 0; i < names.size(); ++i) {
            SceneObject* tile = world.CreateObject(names[i], board);
            tile->localPosition = {2.0f * static_cast<float>(i) - static_cast<float>(names.size() - 1), 0.5f, 0};
            Mesh(tile, MeshShape::Panel, {1.9f, 0.2f, 1.9f});
        }
        return board;
    }

    SceneObject* Ball(std::string name, Vec3 at) {
        SceneObject* ball = world.CreateObject(std::move(name));
        ball->localPosition = at;
        ball->AddComponent<RigidBody>()->radius = 0.3f;
        Mesh(ball, MeshShape::Sphere, {0.6f, 0.6f, 0.6f});
        ball->AddComponent<ContactLog>();
        return ball;
    }

    static void Mesh(SceneObject* o, MeshShape shape, Vec3 size) {
        auto* mesh = o->AddComponent<MeshRenderer>();
        mesh->shape = shape;
        mesh->size = size;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(World::kFixedDeltaTime);
    }
    static const std::vector<std::string>& Touched(SceneObject* ball) {
        return ball->GetComponent<ContactLog>()->touched;
    }
};

TEST(BulletTable, AContactNamesTheColliderTouchedAndIsToldOnceWhileItLasts) {
    Scene s;
    s.Board({0, 0, 0}, {"7", "8", "9"});
    SceneObject* onEight = s.Ball("a", {0, 2, 0});
    SceneObject* onNine = s.Ball("b", {2, 2, 0});
    s.Steps(150);  // they fall, bounce (each bounce is a new contact) and come to rest
    ASSERT_FALSE(Scene::Touched(onEight).empty());
    ASSERT_FALSE(Scene::Touched(onNine).empty());
    for (const std::string& name : Scene::Touched(onEight)) EXPECT_EQ(name, "8");
    for (const std::string& name : Scene::Touched(onNine)) EXPECT_EQ(name, "9");
    EXPECT_NEAR(onEight->WorldPosition().y, 0.6f + 0.3f, 0.02f) << "the ball rests on the tile";
    const size_t told = Scene::Touched(onEight).size();
    s.Steps(100);
    EXPECT_EQ(Scene::Touched(onEight).size(), told) << "a lasting contact is told once";
    EXPECT_EQ(s.physics.BodyCount(), 3u);
    EXPECT_EQ(s.physics.DynamicBodyCount(), 2u);
}

TEST(BulletTable, BallsTellEachOtherTheirContact) {
    Scene s;
    s.Board({0, 0, 0}, {"floor"});
    SceneObject* below = s.Ball("below", {0, 0.95f, 0});
    SceneObject* above = s.Ball("above", {0.05f, 2.5f, 0});
    s.Steps(100);
    const auto& fromAbove = Scene::Touched(above);
    EXPECT_EQ(fromAbove.front(), "below");
    const auto& fromBelow = Scene::Touched(below);
    EXPECT_EQ(std::count(fromBelow.begin(), fromBelow.end(), "above"),
              std::count(fromAbove.begin(), fromAbove.end(), "below"))
        << "each ball hears of every meeting once";
}

// Two balls roll into each other head on at the same speed: with equal masses both bounce
// back; when the game makes one of them light while they roll, the heavy one keeps going.
TEST(BulletTable, AMassChangedWhileABallRollsDecidesWhoKeepsItsWayWhenTwoMeet) {
    for (float lightMass : {1.0f, 0.05f}) {
        SCOPED_TRACE(lightMass);
        Scene s;
        SceneObject* floor = s.world.CreateObject("floor");
        floor->AddComponent<RigidBody>()->isKinematic = true;
        Scene::Mesh(floor, MeshShape::Box, {60, 0.2f, 60});
        SceneObject* heavy = s.Ball("heavy", {-1, 0.42f, 0});
        SceneObject* light = s.Ball("light", {1, 0.42f, 0});
        s.Steps(5);
        heavy->GetComponent<RigidBody>()->velocity = {4, 0, 0};
        light->GetComponent<RigidBody>()->velocity = {-4, 0, 0};
        s.Steps(1);
        light->GetComponent<RigidBody>()->mass = lightMass;
        const auto& met = Scene::Touched(heavy);
        for (int i = 0; i < 50 && std::find(met.begin(), met.end(), "light") == met.end(); ++i) s.Steps(1);
        ASSERT_NE(std::find(met.begin(), met.end(), "light"), met.end());
        const float before = heavy->GetComponent<RigidBody>()->velocity.x;
        s.Steps(3);
        const float after = heavy->GetComponent<RigidBody>()->velocity.x;
        if (lightMass == 1.0f)
            EXPECT_LT(after, 0.2f * before) << "equal balls stop each other or bounce back";
        else
            EXPECT_GT(after, 0.7f * before) << "the heavy ball keeps most of its speed";
    }
}

TEST(BulletTable, AShortGameMoveIsTravelledAndKeepsItsMomentumALongOneIsATeleport) {
    Scene s;
    SceneObject* floor = s.world.CreateObject("floor");
    auto* rb = floor->AddComponent<RigidBody>();
    rb->isKinematic = true;
    Scene::Mesh(floor, MeshShape::Box, {60, 0.2f, 60});
    SceneObject* ball = s.Ball("ball", {0, 0.42f, 0});
    s.Steps(20);
    // Carried 0.1 along x per step, then left alone: it rolls on.
    for (int i = 0; i < 10; ++i) {
        ball->localPosition.x += 0.1f;
        s.Steps(1);
    }
    const float carriedTo = ball->WorldPosition().x;
    EXPECT_NEAR(carriedTo, 1.0f, 0.05f);
    s.Steps(25);
    EXPECT_GT(ball->WorldPosition().x, carriedTo + 1.0f) << "the ball keeps the carry's speed";
    // Put back far away: it stands there.
    ball->localPosition = {-10, 0.42f, 3};
    s.Steps(1);
    EXPECT_NEAR(ball->WorldPosition().x, -10, 0.01f);
    EXPECT_LT(ball->GetComponent<RigidBody>()->velocity.Length(), 0.5f);
}

TEST(BulletTable, AKinematicBallFollowsTheObjectItWasAttachedTo) {
    Scene s;
    SceneObject* spinner = s.Board({0, 0, 0}, {"left", "right"});
    spinner->AddComponent<Spin>()->degreesPerStep = 0;
    SceneObject* parked = s.Ball("parked", {1, 2, 0});
    s.Steps(100);
    ASSERT_FALSE(Scene::Touched(parked).empty());
    ASSERT_EQ(Scene::Touched(parked).front(), "right");
    parked->GetComponent<RigidBody>()->isKinematic = true;
    parked->SetParent(spinner, true);
    spinner->GetComponent<Spin>()->degreesPerStep = 3;
    s.Steps(60);  // half a turn, tiles and all
    EXPECT_FALSE(s.physics.IsDynamic(*parked));
    EXPECT_NEAR(parked->WorldPosition().x, -1, 0.05f);
    spinner->GetComponent<Spin>()->degreesPerStep = 0;
    // A ball dropped where the parked one now is lands on it, not on the tile.
    SceneObject* probe = s.Ball("probe", {-1, 3, 0});
    s.Steps(10);
    SceneObject* missed = s.Ball("missed", {1, 3, 0});
    s.Steps(60);
    ASSERT_FALSE(Scene::Touched(probe).empty());
    EXPECT_EQ(Scene::Touched(probe).front(), "parked");
    ASSERT_FALSE(Scene::Touched(missed).empty());
    EXPECT_EQ(Scene::Touched(missed).front(), "left") << "nothing is left where the ball was parked";
}

TEST(BulletTable, DestroyedAndHiddenObjectsLeaveThePhysics) {
    Scene s;
    SceneObject* board = s.Board({0, 0, 0}, {"7", "8"});
    SceneObject* ball = s.Ball("ball", {5, 2, 0});
    s.Steps(2);
    EXPECT_EQ(s.physics.BodyCount(), 2u);
    s.world.Destroy(ball);
    s.Steps(2);
    EXPECT_EQ(s.physics.BodyCount(), 1u);

    // A destroyed tile is gone from its body: a ball falls through where it was.
    s.world.Destroy(board->Find("8"));
    s.Steps(1);
    SceneObject* through = s.Ball("through", {1, 2, 0});
    SceneObject* onSeven = s.Ball("onSeven", {-1, 2, 0});
    s.Steps(80);
    EXPECT_TRUE(Scene::Touched(through).empty());
    EXPECT_LT(through->WorldPosition().y, -1.0f);
    ASSERT_FALSE(Scene::Touched(onSeven).empty());
    EXPECT_EQ(Scene::Touched(onSeven).front(), "7");

    // A hidden ball has no body; shown again, it has one.
    onSeven->SetActive(false);
    s.Steps(1);
    EXPECT_FALSE(s.physics.HasBody(*onSeven));
    onSeven->SetActive(true);
    s.Steps(1);
    EXPECT_TRUE(s.physics.HasBody(*onSeven));
}

}  // namespace
}  // namespace eggspin
