/*
 * Takes calendar time from the system clock and elapsed time from the steady clock, which calendar
 * adjustments do not move. The fake clock's date goes through FormatDate, so it does not depend on
 * the machine's time zone.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eggspin {

namespace {
int64_t steadyNanos() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemWallClock::SystemWallClock() : startNanos_(steadyNanos()) {}

double SystemWallClock::MonotonicSeconds() { return static_cast<double>(steadyNanos() - startNanos_) * 1e-9; }

int64_t SystemWallClock::UtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string SystemWallClock::LocalDate() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return buf;
}

std::string FormatDate(int64_t secondsSinceEpoch) {
    using namespace std::chrono;
    // Rounds down before 1970 too: -1 gives (-1 - 86399) / 86400 = -1, which is 19691231; plain
    // division would give day 0.
    const auto days = sys_days{} + std::chrono::days{secondsSinceEpoch >= 0 ? secondsSinceEpoch / 86400
                                                                             : (secondsSinceEpoch - 86399) / 86400};
    const year_month_day ymd{days};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string FakeWallClock::LocalDate() { return FormatDate(now_ + offset_); }

}  // namespace eggspin
