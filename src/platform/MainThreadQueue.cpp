/*
 * Collects jobs under a lock and runs them in posting order on the thread that calls Drain.
 */
#include "platform/MainThreadQueue.h"

namespace eggspin {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        // Jobs run unlocked, so one may Post; that work waits for the next Drain.
        running_.swap(pending_);
    }
    const size_t n = running_.size();
    for (auto& work : running_) work();
    running_.clear();
    return n;
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace eggspin
