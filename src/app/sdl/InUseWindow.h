#pragma once
// What a second copy of the game on a save shows before it closes.
#include <string>

#include "app/sdl/WindowOptions.h"
#include "platform/Log.h"

namespace eggspin {

// Shows `message` in the window for a few seconds (or until a tap, a key or the close
// button), then returns 1: this copy did not play.
int RunInUseWindow(const std::string& message, const WindowOptions& options, ILog& log);

}  // namespace eggspin
