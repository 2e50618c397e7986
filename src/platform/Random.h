#pragma once
// The game's one source of random draws. Every draw of the rules goes through
// an IRandom, so seeding the installed source replays a whole game.
#include <cstdint>
#include <memory>

namespace eggspin {

class IRandom {
public:
    virtual ~IRandom() = default;
    virtual uint32_t NextU32() = 0;
    // A new generator seeded from this one (for code that asks for a fresh generator).
    virtual std::unique_ptr<IRandom> Fork() = 0;

    // Uniform over lo..hi inclusive; returns lo when hi < lo.
    int32_t Range(int32_t lo, int32_t hi);
    // Uniform float in [lo, hi].
    float RangeF(float lo, float hi);
    // Uniform in [0, 1).
    double Unit();
};

// PCG32: small, fast, and the same sequence on every platform and compiler.
class Pcg32Random final : public IRandom {
public:
    explicit Pcg32Random(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    uint32_t NextU32() override;
    std::unique_ptr<IRandom> Fork() override;
    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace eggspin
