#pragma once
// The whole game headless on the physical table: the real scene and round
// controller with the rigid-body world stepping the balls, a memory store, a
// fake wall clock and a seeded random source. Landed balls are booked by a
// probe that rides on every ball made from the template.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/bullet/BulletTable.h"
#include "table/BallAction.h"
#include "table/GeneralGameUIManager.h"

namespace eggspin::test {

// One launched ball as the table saw it.
struct BallRecord {
    int32_t index = 0;     // launch index
    int32_t number = 0;    // the panel the ball reported
    double startedAt = 0;  // game time when the ball started
    double landedAt = -1;  // game time of the report, -1 while in play
    int putBacks = 0;      // put-backs before the report
    SceneObject* ball = nullptr;
    bool Landed() const { return landedAt >= 0; }
};

// Books the report of its ball: the first contact after which the ball's action has landed.
class LandingProbe : public Cloneable<LandingProbe> {
public:
    std::vector<BallRecord>* book = nullptr;

    void Start() override;
    void OnCollisionEnter(SceneObject& other) override;

private:
    size_t entry_ = 0;
};

class PhysicalTable {
public:
    // Five physics steps a frame: the steps are what matter here, and frames cost as much as steps.
    static constexpr double kFrame = 5 * 0.02;

    explicit PhysicalTable(uint64_t seed = 2024);

    GameSession& session() { return *session_; }
    World& world() { return session_->world(); }
    GeneralGameUIManager& controller() { return *session_->Controller(); }
    BulletTable& physics() { return *physics_; }
    MemoryLog& log() { return log_; }
    const std::vector<BallRecord>& book() const { return book_; }
    void ClearBook() { book_.clear(); }

    void Run(double seconds);
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // Launches balls the way the round does (a random launch point each), `spacing` seconds apart.
    void Launch(int balls, double spacing, int32_t firstIndex = 1);
    // Balls booked and still in play.
    int InPlay() const;
    SceneObject* Object(std::string_view path) const;  // below the table root

private:
    FakeWallClock clock_;
    MemoryLog log_;
    MemoryPreferenceStore store_;
    std::unique_ptr<GameSession> session_;
    BulletTable* physics_ = nullptr;
    std::vector<BallRecord> book_;
};

}  // namespace eggspin::test
