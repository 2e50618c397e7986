/*
 * Runs the in-use notice through the ordinary window front end, on a copy of the options with
 * sound off.
 */
#include "app/sdl/InUseWindow.h"

#include "app/InUseNotice.h"
#include "app/sdl/WindowFrontEnd.h"

namespace eggspin {

int RunInUseWindow(const std::string& message, const WindowOptions& options, ILog& log) {
    InUseNotice notice(message);
    WindowOptions shown = options;
    shown.sound = false;
    WindowFrontEnd frontEnd(notice, shown, log);
    frontEnd.Run();
    return 1;
}

}  // namespace eggspin
