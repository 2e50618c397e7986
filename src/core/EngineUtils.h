#pragma once
// In-place shuffle of the number grids.
#include <memory>

#include "core/Grid.h"
#include "platform/Random.h"
#include "platform/Services.h"

namespace eggspin {

struct EngineUtils {
    template <class T>
    static void Swap(T& a, T& b) {
        T t = a;
        a = b;
        b = t;
    }

    // Fisher-Yates over the row-major order. With no generator given, a fresh one
    // is forked from the game's random source, so a seeded game replays.
    template <class T>
    static void RandomShuffle(Grid<T>& target, IRandom* random = nullptr) {
        const auto n = static_cast<int32_t>(target.Size());
        if (n < 2) return;
        std::unique_ptr<IRandom> fresh;
        if (random == nullptr) {
            fresh = Services::Random().Fork();
            random = fresh.get();
        }
        const int32_t c = target.Cols();
        for (int32_t i = n - 1; i >= 1; --i) {
            const int32_t j = random->Range(0, i);
            if (j != i) Swap(target(i / c, i % c), target(j / c, j % c));
        }
    }
};

}  // namespace eggspin
