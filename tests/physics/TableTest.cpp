// The real table scene on the rigid-body world: balls launched the way the
// round launches them roll down the bowl and land on the turning disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/MainGameManager.h"
#include "physics/PhysicalTable.h"
#include "platform/Label.h"
#include "platform/RigidBody.h"
#include "table/RotateObj.h"

namespace eggspin {
namespace {

using test::BallRecord;
using test::PhysicalTable;
using G = GeneralGameUIManager;

constexpr float kPi = 3.14159265f;

// Degrees of the point about the vertical axis, in the frame of `frame`.
float AngleIn(const SceneObject& frame, Vec3 world) {
    const Vec3 p = frame.InverseTransformPoint(world);
    return std::atan2(p.x, p.z) * 180.0f / kPi;
}

float Wrap(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

// Eight balls at a time, as in a round, launched close together; then the table is cleared.
// The ring starts each batch in a fresh orientation and the disk turns the other way each time.
void PlayBatches(PhysicalTable& t, int batches) {
    G& c = t.controller();
    for (int b = 0; b < batches; ++b) {
        c.init3DNumberPanels();
        c.directionOfRotation = b % 2 == 0 ? 1 : -1;
        const size_t first = t.book().size();
        t.Launch(8, 0.5);
        const bool landed = t.RunUntil([&] { return t.book().size() == first + 8 && t.InPlay() == 0; }, 300);
        ASSERT_TRUE(landed) << "batch " << b << ": " << t.InPlay() << " balls never landed";
        c.removeBalls();
        t.Run(PhysicalTable::kFrame);
    }
}

TEST(PhysicalTable, EveryBallReportsOneNumberAndTheNumbersAreFair) {
    PhysicalTable t;
    // The diamond game launches no balls, so a landing there is only counted: the table's
    // reports reach the controller and nothing else happens to the round.
    MainGameManager::Instance()->CurrentGameID = Global::GEME_SUB_DIAMOND;
    constexpr int kBatches = 250;
    PlayBatches(t, kBatches);
    if (HasFatalFailure()) return;

    const std::vector<BallRecord>& book = t.book();
    ASSERT_EQ(book.size(), 8u * kBatches);
    EXPECT_EQ(t.controller().round.nCurrentBallIndex, static_cast<int32_t>(book.size())) << "one report per ball";
    EXPECT_EQ(t.controller().round.nLunchedBalls, static_cast<int32_t>(book.size()));

    std::array<int, 26> counts{};
    int inTime = 0;
    for (const BallRecord& r : book) {
        ASSERT_TRUE(r.number >= 1 && r.number <= 25) << "reported " << r.number;
        ++counts[static_cast<size_t>(r.number)];
        if (r.putBacks == 0 && r.landedAt - r.startedAt <= 30) ++inTime;
    }
    // The rest were put back (and then landed, as every ball did).
    EXPECT_GE(inTime, static_cast<int>(std::ceil(0.995 * static_cast<double>(book.size()))));

    const double expected = static_cast<double>(book.size()) / 25;
    double chiSquare = 0;
    for (int n = 1; n <= 25; ++n) chiSquare += (counts[n] - expected) * (counts[n] - expected) / expected;
    // 24 degrees of freedom: 51.18 is exceeded by chance once in a thousand fair tables.
    EXPECT_LT(chiSquare, 51.18) << "the numbers are not uniform";
}

TEST(PhysicalTable, ParkedBallsLieOnTheirPanelAndTurnWithTheDisk) {
    PhysicalTable t;
    G& c = t.controller();
    SceneObject* disk = t.Object("Disk");
    ASSERT_NE(disk->GetComponent<RotateObj>(), nullptr);
    MainGameManager::Instance()->CurrentGameID = Global::GEME_SUB_DIAMOND;  // landings are only counted
    t.Launch(8, 3.0);
    ASSERT_TRUE(t.RunUntil([&] { return t.book().size() == 8 && t.InPlay() == 0; }, 120));
    t.Run(1.5);  // each one rolls down into its pocket

    std::vector<Vec3> onDisk;
    for (const BallRecord& r : t.book()) {
        SceneObject& ball = *r.ball;
        EXPECT_EQ(ball.parent(), disk);
        EXPECT_TRUE(ball.GetComponent<RigidBody>()->isKinematic);
        EXPECT_FALSE(t.physics().IsDynamic(ball));
        // In the middle of the pocket it reported, in its inner part: the outer edge, where
        // the next balls come in, is left free.
        const SceneObject& panel = *c.NumberPanels[static_cast<size_t>(r.number - 1)];
        const Vec3 at = ball.WorldPosition();
        const float fromPanel =
            Wrap(AngleIn(*c.RouletteNumberPanel, at) - AngleIn(*c.RouletteNumberPanel, panel.WorldPosition()));
        EXPECT_LT(std::fabs(fromPanel), 0.5f) << "ball on " << r.number;
        EXPECT_NEAR(std::hypot(at.x, at.z), 4.62f, 0.05f);
        onDisk.push_back(ball.localPosition);
    }
    for (int direction : {1, -1}) {
        c.directionOfRotation = direction;
        std::vector<float> before;
        for (const BallRecord& r : t.book())
            before.push_back(AngleIn(*t.session().TableRoot(), r.ball->WorldPosition()));
        t.Run(2.0);
        for (size_t i = 0; i < t.book().size(); ++i) {
            SceneObject& ball = *t.book()[i].ball;
            const float turned = Wrap(AngleIn(*t.session().TableRoot(), ball.WorldPosition()) - before[i]);
            EXPECT_NEAR(turned, 60.0f * static_cast<float>(direction), 0.5f) << "the disk turns 30 degrees a second";
            EXPECT_NEAR((ball.localPosition - onDisk[i]).Length(), 0, 1e-4f) << "it stays where it landed";
        }
    }
    EXPECT_EQ(t.controller().round.nCurrentBallIndex, 8) << "parked balls report nothing more, whatever touches them";
}

TEST(PhysicalTable, ABallThatCannotLandIsPutBackAndThenLands) {
    PhysicalTable t;
    MainGameManager::Instance()->CurrentGameID = Global::GEME_SUB_DIAMOND;
    t.Launch(1, 0);
    ASSERT_TRUE(t.RunUntil([&] { return !t.book().empty(); }, 5));
    // Knocked off the table: it falls past everything, until the time-out puts it back.
    SceneObject* ball = t.book()[0].ball;
    ball->SetWorldPosition({0, -2, 20});
    ASSERT_TRUE(t.RunUntil([&] { return t.InPlay() == 0; }, 80));
    const BallRecord& r = t.book()[0];
    EXPECT_EQ(r.putBacks, 1);
    EXPECT_GT(r.landedAt - r.startedAt, BallAction::kTimeOutSeconds);
    EXPECT_GE(r.number, 1);
    EXPECT_EQ(t.controller().round.nCurrentBallIndex, 1);
}

TEST(PhysicalTable, ARoundPlaysOnTheTable) {
    PhysicalTable t;
    G& c = t.controller();
    c.round.nSugorokuBet = 10;
    c.round.nRockCrushBet = 10;
    c.onClickStartBtn();
    ASSERT_TRUE(t.RunUntil([&] { return c.TotalResultWindow->activeSelf(); }, 400));
    EXPECT_EQ(c.round.nLunchedBalls, 8);
    EXPECT_EQ(c.round.nCurrentBallIndex, 8);
    std::vector<SceneObject*> balls;
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_EQ(balls.size(), 8u) << "the balls stay parked until the round is closed";
    // The history lists the numbers in the order the balls landed.
    std::vector<BallRecord> byLanding = t.book();
    std::sort(byLanding.begin(), byLanding.end(),
              [](const BallRecord& a, const BallRecord& b) { return a.landedAt < b.landedAt; });
    ASSERT_EQ(byLanding.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Label* number = c.BallHistory[i]->Find("BallIn/Number")->GetComponent<Label>();
        EXPECT_EQ(number->text, std::to_string(byLanding[i].number)) << "history slot " << i;
    }
    c.onEndGame();
    t.Run(PhysicalTable::kFrame);
    EXPECT_EQ(t.physics().DynamicBodyCount(), 0u);
    EXPECT_EQ(t.physics().BodyCount(), 2u) << "only the bowl and the disk are left";
}

TEST(PhysicalTable, BallsAreDestroyedOnLandingInTheLevelUpGame) {
    PhysicalTable t;
    t.controller().initLevelUpGame();
    ASSERT_TRUE(t.RunUntil([&] { return t.controller().round.nCurrentBallIndex >= 1; }, 120));
    t.Run(PhysicalTable::kFrame);
    std::vector<SceneObject*> balls;
    t.world().FindAllWithTag("Ball", balls);
    EXPECT_TRUE(balls.empty());
    EXPECT_EQ(t.physics().BodyCount(), 2u);
}

}  // namespace
}  // namespace eggspin
