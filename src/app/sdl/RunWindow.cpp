/*
 * Wraps the session in a client, declared before the front-end so as to outlive it, and returns
 * the run's result.
 */
#include "app/sdl/RunWindow.h"

#include "app/GameSession.h"
#include "app/SessionClient.h"
#include "app/sdl/WindowFrontEnd.h"

namespace eggspin {

int RunWindow(GameSession& session, const WindowOptions& options) {
    SessionClient client(session);
    WindowFrontEnd frontEnd(client, options, session.Log());
    return frontEnd.Run();
}

}  // namespace eggspin
