/*
 * Shares the pieces of one job between a fixed set of threads and the caller. RunPieces publishes
 * the job under the mutex, wakes the threads and takes pieces itself; a piece is claimed by
 * advancing the atomic ticket, and whoever finishes the last one signals the caller. There is room
 * for one job at a time, so Run must not be called from two threads at once or from inside a
 * piece.
 */
#include "app/draw/RasterWorkers.h"

#include <algorithm>

namespace eggspin {

RasterWorkers::RasterWorkers(unsigned threads) {
    if (threads == 0) threads = std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 1;  // a browser build without threads: the caller paints every piece
#endif
    for (unsigned i = 1; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void RasterWorkers::TakePieces(uint32_t job, PieceCall call, void* piece, int count) {
    for (uint64_t ticket = ticket_.load();;) {
        const auto next = static_cast<int>(ticket & 0xFFFFFFFFu);
        if (static_cast<uint32_t>(ticket >> 32) != job || next >= count) return;
        if (!ticket_.compare_exchange_weak(ticket, ticket + 1)) continue;  // another took it: `ticket` is anew
        call(piece, next);
        if (left_.fetch_sub(1) == 1) {
            // Without the lock the signal could fall between the caller's look at left_ and its
            // sleep, and be lost.
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
        ticket = ticket_.load();
    }
}

void RasterWorkers::Work() {
    uint32_t done = 0;
    for (;;) {
        PieceCall call = nullptr;
        void* piece = nullptr;
        int count = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != done; });
            if (stopping_) return;
            done = job_;
            call = call_;
            piece = piece_;
            count = count_;
        }
        TakePieces(done, call, piece, count);
    }
}

void RasterWorkers::RunPieces(int count, PieceCall call, void* piece) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) call(piece, i);
        return;
    }
    uint32_t job = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        call_ = call;
        piece_ = piece;
        count_ = count;
        job = ++job_;
        left_.store(count);
        ticket_.store(static_cast<uint64_t>(job) << 32);
    }
    wake_.notify_all();
    TakePieces(job, call, piece, count);
    std::unique_lock<std::mutex> lock(mutex_);
    // Others may still be running their last pieces, and `piece` points at the caller's own
    // callable, which must outlive them.
    finished_.wait(lock, [&] { return left_.load() == 0; });
}

}  // namespace eggspin
