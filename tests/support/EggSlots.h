#pragma once
// The player's egg tray as a test lays it out: the first slots named, the rest empty.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/Global.h"
#include "core/MainGameManager.h"

namespace eggspin::test {

using Eggs = std::array<int32_t, MainGameManager::EGG_SLOT_COUNT>;

inline Eggs EggSlots(std::initializer_list<int32_t> first) {
    Eggs eggs;
    eggs.fill(Global::EGG_NONE);
    size_t i = 0;
    for (int32_t kind : first) eggs[i++] = kind;
    return eggs;
}

}  // namespace eggspin::test
