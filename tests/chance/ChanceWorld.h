#pragma once
// Helpers for the level-up game, the diamond game and the bingo chance played
// through the whole game: egg slots, panel colours, a random source whose next
// draws a test sets, and the paths of the three tables.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <initializer_list>
#include <string>

#include "core/MainGameManager.h"
#include "platform/MeshRenderer.h"
#include "platform/Random.h"
#include "platform/SceneOps.h"
#include "platform/Services.h"
#include "support/EggSlots.h"
#include "support/TestWorld.h"

namespace eggspin::chance_test {

using G = GeneralGameUIManager;
using test::Eggs;
using test::EggSlots;

inline int EggsHeld(const MainGameManager& p) {
    int n = 0;
    for (int32_t kind : p.nPlayerGetEggs) n += kind != Global::EGG_NONE;
    return n;
}

inline const Material* PanelMaterial(GeneralGameUIManager& c, int32_t number) {
    return c.NumberPanels[size_t(number - 1)]->GetComponent<MeshRenderer>()->material();
}

// The index of the one roulette effect shown, or -1.
inline int ShownRouletteEffect(GeneralGameUIManager& c) {
    int shown = -1;
    for (size_t i = 0; i < c.RouletteEffects.size(); ++i) {
        if (!c.RouletteEffects[i]->activeSelf()) continue;
        if (shown >= 0) return -2;
        shown = static_cast<int>(i);
    }
    return shown;
}

// Hands out the values a test queues, as the results of the next Range draws,
// then goes back to the session's own source. Installed for its lifetime.
class QueuedDraws final : public IRandom {
public:
    QueuedDraws() : fallback_(Services::Random()) { Services::Install(this); }
    ~QueuedDraws() override { Services::Install(&fallback_); }
    QueuedDraws(const QueuedDraws&) = delete;
    QueuedDraws& operator=(const QueuedDraws&) = delete;

    // The next Range(lo, hi) draw gives `value` (lo <= value <= hi).
    void Next(int32_t lo, int32_t value) { raw_.push_back(static_cast<uint32_t>(value - lo)); }
    size_t Left() const { return raw_.size(); }

    uint32_t NextU32() override {
        if (raw_.empty()) return fallback_.NextU32();
        const uint32_t next = raw_.front();
        raw_.pop_front();
        return next;
    }
    std::unique_ptr<IRandom> Fork() override { return fallback_.Fork(); }

private:
    IRandom& fallback_;
    std::deque<uint32_t> raw_;
};

}  // namespace eggspin::chance_test
