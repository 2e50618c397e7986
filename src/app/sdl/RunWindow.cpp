#include "app/sdl/RunWindow.h"

#include "app/GameSession.h"
#include "app/sdl/WindowClient.h"
#include "app/sdl/WindowFrontEnd.h"

namespace eggspin {
namespace {

// The session as the front-end sees it.
class SessionClient final : public WindowClient {
public:
    explicit SessionClient(GameSession& session) : session_(session) {}
    World& GameWorld() override { return session_.world(); }
    SceneObject* CanvasRoot() const override { return session_.CanvasRoot(); }
    SceneObject* TableRoot() const override { return session_.TableRoot(); }
    void Step(double realSeconds) override { session_.Step(realSeconds); }
    void OnPause() override { session_.OnPause(); }
    void OnFocus() override { session_.OnFocus(); }
    void OnQuit() override { session_.OnQuit(); }

private:
    GameSession& session_;
};

}  // namespace

int RunWindow(GameSession& session, const WindowOptions& options) {
    SessionClient client(session);
    WindowFrontEnd frontEnd(client, options, session.Log());
    return frontEnd.Run();
}

}  // namespace eggspin
