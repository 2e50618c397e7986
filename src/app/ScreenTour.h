#pragma once
// Every screen of the game, each reached from a fresh session by the steps a
// player would take: for the screenshots and for the checks that hold every
// screen to the layout's minimums.
#include <functional>
#include <map>
#include <string>

namespace eggspin {

class GameSession;

const std::map<std::string, std::function<void(GameSession&)>>& ScreenTour();

}  // namespace eggspin
