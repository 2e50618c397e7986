/*
 * Forwards the window loop's calls to one game session: world, scene roots, time steps, pause,
 * focus and quit. Finished is not overridden, so this client never asks the window to close.
 */
#pragma once
// A game session as the window front-end sees it.
#include "app/GameSession.h"
#include "app/WindowClient.h"

namespace eggspin {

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
    const TextTable* Texts() const override { return &session_.Texts(); }

private:
    // Held by reference and not owned, so the session must outlive this client.
    GameSession& session_;
};

}  // namespace eggspin
