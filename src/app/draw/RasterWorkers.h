#pragma once
// A few threads that paint parts of one picture at once: a job is split into
// pieces that write pixels of their own (bands of rows, say), and the caller
// works on them too until all are done; it waits for pieces, not for threads,
// so a thread the machine is slow to wake costs nothing. With one thread (or where there are no
// threads, as in a browser without them) the caller does every piece itself.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace eggspin {

class RasterWorkers {
public:
    // `threads` counts the caller; 0 picks a few of the machine's cores.
    explicit RasterWorkers(unsigned threads = 0);
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // Calls piece(i) for every i in [0, count), in any order and on any of the threads; returns
    // once all have returned. Pieces must not write what another piece reads or writes.
    // Nothing is allocated for a job.
    template <class Piece>
    void Run(int count, Piece&& piece) {
        RunPieces(
            count, [](void* p, int i) { (*static_cast<std::remove_reference_t<Piece>*>(p))(i); }, &piece);
    }
    unsigned Threads() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // A phone's cores: the frame a round starts paints half the screen again and needs them all.
    static constexpr unsigned kMostThreads = 8;

private:
    using PieceCall = void (*)(void*, int);
    void RunPieces(int count, PieceCall call, void* piece);
    void Work();
    // Takes pieces of job `job` and calls them until none is left (or another job has begun).
    void TakePieces(uint32_t job, PieceCall call, void* piece, int count);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    PieceCall call_ = nullptr;
    void* piece_ = nullptr;
    int count_ = 0;
    uint32_t job_ = 0;  // bumped for every job, so a thread takes each once
    // The current job's number (high half) and its next piece (low half): a thread that wakes
    // late cannot take a piece of a job that is not the one it read.
    std::atomic<uint64_t> ticket_{0};
    std::atomic<int> left_{0};  // pieces of the current job not yet done
    bool stopping_ = false;
};

}  // namespace eggspin
