#pragma once
// Short vibrations, where the device has them (a phone's browser); elsewhere
// nothing. A pattern is milliseconds of vibration and pause, in turn.
#include <span>
#include <vector>

namespace eggspin {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool Available() const = 0;
    virtual void Vibrate(std::span<const int> pattern) = 0;
};

namespace Haptics {
// A press: felt, not heard.
inline constexpr int kPress[] = {12};
// A big win: three beats, the last one long.
inline constexpr int kBigWin[] = {60, 50, 60, 50, 160};
}  // namespace Haptics

// No vibration at all (a desktop).
class NoHaptics final : public IHaptics {
public:
    bool Available() const override { return false; }
    void Vibrate(std::span<const int>) override {}
};

// Keeps what it was asked to play, for tests.
class RecordingHaptics final : public IHaptics {
public:
    bool Available() const override { return true; }
    void Vibrate(std::span<const int> pattern) override { played.emplace_back(pattern.begin(), pattern.end()); }
    std::vector<std::vector<int>> played;
};

}  // namespace eggspin
