/*
 * Turns raw 32-bit draws into ranges and fractions, and supplies a PCG32 generator as their
 * source. Equal seed and stream give equal draws.
 */
#include "platform/Random.h"

namespace eggspin {

int32_t IRandom::Range(int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection sampling keeps every value equally likely (no modulo bias).
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For 0..2 the span is 3 and the limit 4294967295, so one value of x is redrawn. The full
    // int32 range has span 2^32 and redraws none.
    uint64_t x;
    do {
        x = NextU32();
    } while (span <= (uint64_t{1} << 32) && x >= limit);
    return static_cast<int32_t>(lo + static_cast<int64_t>(x % span));
}

float IRandom::RangeF(float lo, float hi) {
    // As floats, the largest draw and the divisor both round to 2^32, so t can be exactly 1.
    const float t = static_cast<float>(NextU32()) / 4294967295.0f;
    return lo + (hi - lo) * t;
}

double IRandom::Unit() { return NextU32() / 4294967296.0; }

Pcg32Random::Pcg32Random(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

void Pcg32Random::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the full period.
    inc_ = (stream << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

uint32_t Pcg32Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask avoids an undefined shift by 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::unique_ptr<IRandom> Pcg32Random::Fork() {
    const uint64_t seed = (uint64_t{NextU32()} << 32) | NextU32();
    const uint64_t stream = (uint64_t{NextU32()} << 32) | NextU32();
    return std::make_unique<Pcg32Random>(seed, stream);
}

}  // namespace eggspin
