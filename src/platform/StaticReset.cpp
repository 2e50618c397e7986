/*
 * Collects plain reset functions in a list built on first use, so static initialisers in any file
 * can register.
 */
#include "platform/StaticReset.h"

#include <vector>

namespace eggspin {
namespace {
std::vector<StaticReset::Fn>& hooks() {
    static std::vector<StaticReset::Fn> h;
    return h;
}
}  // namespace

void StaticReset::Register(Fn fn) { hooks().push_back(fn); }

void StaticReset::RunAll() {
    for (Fn fn : hooks()) fn();
}

}  // namespace eggspin
