/*
 * Replaces the program's global new and delete with malloc and free versions that count
 * allocations while the switch is on.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace eggspin::test {
std::atomic<long> AllocationCounter::count{0};
std::atomic<bool> AllocationCounter::counting{false};
}  // namespace eggspin::test

void* operator new(std::size_t n) {
    if (eggspin::test::AllocationCounter::counting) ++eggspin::test::AllocationCounter::count;
    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts once.
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // Turns the throwing form's bad_alloc into the null that nothrow callers expect.
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
