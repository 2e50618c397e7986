#pragma once
// Hands work from other threads (the ad network's) to the main thread, which
// drains the queue once per frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eggspin {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted so far, on the calling (main) thread.
    size_t Drain();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace eggspin
