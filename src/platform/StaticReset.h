#pragma once
// Game code with static state registers a reset here; a new World runs them
// all, so every test and every headless run starts from the initial values.
namespace eggspin {

class StaticReset {
public:
    using Fn = void (*)();
    static void Register(Fn fn);
    static void RunAll();
};

// Registers fn at static-initialisation time: `static StaticResetHook hook{&X::resetStatics};`
struct StaticResetHook {
    explicit StaticResetHook(StaticReset::Fn fn) { StaticReset::Register(fn); }
};

}  // namespace eggspin
