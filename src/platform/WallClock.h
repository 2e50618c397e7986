#pragma once
// Calendar time: UTC seconds since 1970 and the local date as "yyyyMMdd".
#include <cstdint>
#include <string>

namespace eggspin {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual int64_t UtcSeconds() = 0;
    virtual std::string LocalDate() = 0;
    // Seconds since the program started, running on while it is in the background.
    virtual double MonotonicSeconds() = 0;
};

class SystemWallClock final : public IWallClock {
public:
    SystemWallClock();
    int64_t UtcSeconds() override;
    std::string LocalDate() override;
    double MonotonicSeconds() override;

private:
    int64_t startNanos_;
};

// Settable clock for tests; the local date is taken from UTC plus an offset.
class FakeWallClock final : public IWallClock {
public:
    explicit FakeWallClock(int64_t utcSeconds = 1'800'000'000, int32_t utcOffsetSeconds = 0)
        : now_(utcSeconds), offset_(utcOffsetSeconds) {}
    int64_t UtcSeconds() override { return now_; }
    std::string LocalDate() override;
    double MonotonicSeconds() override { return monotonic_; }
    void Set(int64_t utcSeconds) { now_ = utcSeconds; }
    // Moves both the calendar and the monotonic clock on.
    void Advance(int64_t seconds) {
        now_ += seconds;
        monotonic_ += static_cast<double>(seconds);
    }

private:
    int64_t now_;
    double monotonic_ = 0;
    int32_t offset_;
};

// "yyyyMMdd" of a day count since 1970-01-01 (proleptic Gregorian).
std::string FormatDate(int64_t secondsSinceEpoch);

}  // namespace eggspin
