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

void RasterWorkers::TakePieces() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) call_(piece_, i);
}

void RasterWorkers::Work() {
    uint64_t done = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != done; });
            if (stopping_) return;
            done = job_;
        }
        TakePieces();
        std::lock_guard<std::mutex> lock(mutex_);
        if (--busy_ == 0) finished_.notify_one();
    }
}

void RasterWorkers::RunPieces(int count, PieceCall call, void* piece) {
    if (count <= 0) return;
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) call(piece, i);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        call_ = call;
        piece_ = piece;
        count_ = count;
        next_.store(0);
        busy_ = static_cast<int>(threads_.size());
        ++job_;
    }
    wake_.notify_all();
    TakePieces();
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return busy_ == 0; });
    piece_ = nullptr;
}

}  // namespace eggspin
