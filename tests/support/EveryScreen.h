#pragma once
// Every screen of the tour, each reached from a fresh session on the first phone given and
// then looked at on each phone in turn, the phone turned and resized with the screen up.
#include <functional>
#include <span>
#include <string>

#include "platform/Screen.h"

namespace eggspin {

class GameSession;

namespace test {

struct Phone {
    const char* name;
    float width, height;
    Insets insets;  // CSS px: a notch and a home bar, or the notch beside a landscape screen
};

void OnEveryScreen(std::span<const Phone> phones,
                   const std::function<void(const std::string& screen, const Phone&, GameSession&)>& look);

}  // namespace test
}  // namespace eggspin
