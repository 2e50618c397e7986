/*
 * Starts the program by passing the arguments to RunApp, and in builds with a window also the two
 * functions that open one. Both turn the parsed command line into WindowOptions, one to play a
 * session and the other to show a message.
 */
#include <string>
#include <vector>

#include "app/App.h"

#ifdef EGGSPIN_HAS_WINDOW
#include "app/CommandLine.h"
#include "app/draw/SpriteCache.h"
#include "app/sdl/InUseWindow.h"
#include "app/sdl/RunWindow.h"
#include "app/sdl/WindowOptions.h"
#include "app/sdl/WindowPlacement.h"
#include "platform/ProfileDirectory.h"

namespace {
int runWindow(eggspin::GameSession& session, const eggspin::CommandLine& cl) {
    eggspin::WindowOptions window;
    window.screenshot = cl.screenshot;
    window.after = cl.after.value_or(0);
    window.fitToScreen = true;
    // An empty directory leaves placementFile unset, so no path is built from the bare file name.
    if (const auto dir = eggspin::ProfileDirectory::Resolve(cl.profileDir); !dir.empty())
        window.placementFile = dir / eggspin::WindowPlacement::kFileName;
    window.spriteCacheDir = eggspin::SpriteCache::DefaultDirectory();
    return eggspin::RunWindow(session, window);
}
int runInUseWindow(const std::string& message, const eggspin::CommandLine& cl) {
    eggspin::WindowOptions window;
    window.screenshot = cl.screenshot;
    // With no value on the command line, after becomes 0.
    window.after = cl.after.value_or(0);
    eggspin::StderrLog log(cl.verbose);
    return eggspin::RunInUseWindow(message, window, log);
}
}  // namespace
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
#ifdef EGGSPIN_HAS_WINDOW
    return eggspin::RunApp(args, &runWindow, &runInUseWindow);
#else
    return eggspin::RunApp(args);
#endif
}
