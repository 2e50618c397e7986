#pragma once
// Plays a game session in the window front-end (or takes its screenshot).
#include "app/sdl/WindowOptions.h"

namespace eggspin {

class GameSession;

// 0 when the window was closed normally or the screenshot was written.
int RunWindow(GameSession& session, const WindowOptions& options);

}  // namespace eggspin
