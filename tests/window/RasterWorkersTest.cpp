// The painting threads: every piece of a job is done once, and only once, before the job
// returns, job after job, however late a thread wakes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/draw/RasterWorkers.h"

namespace eggspin {
namespace {

TEST(RasterWorkers, EveryPieceIsDoneOnceBeforeTheJobReturns) {
    RasterWorkers workers(4);
    std::vector<int> done(64);
    for (int job = 1; job <= 2000; ++job) {
        const int count = 1 + job % 64;
        workers.Run(count, [&](int i) {
            // Now and then a piece is slow, so the others run ahead and threads wake into later jobs.
            if (job % 97 == 0 && i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            done[static_cast<size_t>(i)] += job;
        });
        for (int i = 0; i < 64; ++i) {
            const int expected = i < count ? job : 0;
            ASSERT_EQ(done[static_cast<size_t>(i)], expected) << "job " << job << ", piece " << i;
            done[static_cast<size_t>(i)] = 0;
        }
    }
}

}  // namespace
}  // namespace eggspin
