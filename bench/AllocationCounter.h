#pragma once
// Counts heap allocations made by the benchmark process.
#include <atomic>
#include <cstddef>

namespace eggspin::bench {

std::size_t AllocationCount();

}  // namespace eggspin::bench
