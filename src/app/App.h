#pragma once
// What the eggspin program does with its command line.
#include <string>
#include <vector>

namespace eggspin {

class GameSession;
struct CommandLine;

// Plays the session in a window; returns the exit status.
using WindowRunner = int (*)(GameSession& session, const CommandLine& commandLine);
// Tells the player in a window that the save is in use by another copy; returns the exit status.
using InUseRunner = int (*)(const std::string& message, const CommandLine& commandLine);

// Runs the program; returns the exit status. Without a window runner only the
// headless modes are available.
int RunApp(const std::vector<std::string>& args, WindowRunner window = nullptr, InUseRunner inUse = nullptr);

// The one line `--headless --seconds S` ends with.
std::string HeadlessSummary(double gameSeconds, int coins, int diamonds, const std::string& saved);

}  // namespace eggspin
