#pragma once
// Installs a seeded random source and a memory log for one test, and puts the
// defaults back afterwards, so each test replays on its own.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/Services.h"

namespace eggspin::testing {

struct SeededServices {
    explicit SeededServices(uint64_t seed = 1) : random(seed) {
        Services::Install(&random);
        Services::Install(&log);
    }
    ~SeededServices() {
        Services::Install(static_cast<IRandom*>(nullptr));
        Services::Install(static_cast<ILog*>(nullptr));
    }
    SeededServices(const SeededServices&) = delete;
    SeededServices& operator=(const SeededServices&) = delete;

    Pcg32Random random;
    MemoryLog log;
};

// Hands out the queued raw draws in order (small values, so Range(lo, hi) is
// lo + value mod span); counts any draw beyond the script.
struct ScriptedRandom final : IRandom {
    explicit ScriptedRandom(std::deque<uint32_t> draws) : script(std::move(draws)) {}
    uint32_t NextU32() override {
        if (script.empty()) {
            ++overruns;
            return 0;
        }
        const uint32_t next = script.front();
        script.pop_front();
        return next;
    }
    std::unique_ptr<IRandom> Fork() override { return std::make_unique<ScriptedRandom>(std::deque<uint32_t>{}); }

    std::deque<uint32_t> script;
    int overruns = 0;
};

}  // namespace eggspin::testing
