/*
 * Builds a seeded game session on the rigid-body table and keeps one record for each ball that
 * starts. A probe on the ball template is copied with every ball; it opens the record in Start and
 * completes it on the contact at which BallAction counts as landed. Launching only queues the
 * balls, so Run or RunUntil must step the world before the book changes.
 */
#include "physics/PhysicalTable.h"

#include <gtest/gtest.h>

#include <charconv>

namespace eggspin::test {

void LandingProbe::Start() {
    // An index stays valid when push_back moves the records to larger storage; a pointer would
    // not.
    entry_ = book->size();
    book->push_back({gameObject().GetComponent<BallAction>()->Index, 0, world().Now(), -1, 0, &gameObject()});
}

void LandingProbe::OnCollisionEnter(SceneObject& other) {
    // The ball's own action hears of the contact first (it comes first on the template).
    const BallAction* action = gameObject().GetComponent<BallAction>();
    BallRecord& record = (*book)[entry_];
    // Once landedAt is set, later contacts leave the record as it is.
    if (record.Landed() || !action || !action->Landed()) return;
    // A name that does not start with a number leaves the record's number at 0.
    std::from_chars(other.name.data(), other.name.data() + other.name.size(), record.number);
    record.landedAt = world().Now();
    record.putBacks = action->PutBacks();
}

PhysicalTable::PhysicalTable(uint64_t seed) {
    book_.reserve(4096);
    SessionOptions options;
    options.seed = seed;
    options.log = &log_;
    options.clock = &clock_;
    options.store = &store_;
    options.scriptedLandings = false;
    session_ = std::make_unique<GameSession>(options);
    physics_ = dynamic_cast<BulletTable*>(world().Physics());
    EXPECT_NE(physics_, nullptr) << "the session did not build the physical table";
    controller().BallItem->AddComponent<LandingProbe>()->book = &book_;
}

void PhysicalTable::Run(double seconds) {
    // Rounds to whole frames of 0.1 s, so 0.26 s runs three.
    const auto frames = static_cast<long>(std::llround(seconds / kFrame));
    for (long i = 0; i < frames; ++i) world().Step(kFrame);
}

bool PhysicalTable::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return world().RunUntil(done, maxSeconds, 1.0 / kFrame);
}

void PhysicalTable::Launch(int balls, double spacing, int32_t firstIndex) {
    GeneralGameUIManager& c = controller();
    for (int i = 0; i < balls; ++i)
        c.StartSequence(c.ShootBall(static_cast<float>(spacing * i), firstIndex + i), "ShootBall");
}

int PhysicalTable::InPlay() const {
    int n = 0;
    for (const BallRecord& r : book_) n += r.Landed() ? 0 : 1;
    return n;
}

SceneObject* PhysicalTable::Object(std::string_view path) const {
    SceneObject* o = session_->TableRoot()->Find(path);
    EXPECT_NE(o, nullptr) << "no table object at " << path;
    return o;
}

}  // namespace eggspin::test
