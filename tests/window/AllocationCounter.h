#pragma once
// Counts C++ heap allocations while switched on, to show that a steady frame makes none.
#include <atomic>

namespace eggspin::test {

struct AllocationCounter {
    static std::atomic<long> count;
    static std::atomic<bool> counting;
};

}  // namespace eggspin::test
