#pragma once
// The one screen of a copy of the game that found its save in use by another copy: the
// message on the game's background, closing by itself after a while or at a tap or key.
#include <memory>
#include <string>

#include "app/WindowClient.h"
#include "platform/World.h"

namespace eggspin {

class InUseNotice final : public WindowClient {
public:
    static constexpr double kShownSeconds = 6;

    explicit InUseNotice(const std::string& message);

    World& GameWorld() override { return world_; }
    SceneObject* CanvasRoot() const override { return canvas_; }
    SceneObject* TableRoot() const override { return nullptr; }
    void Step(double realSeconds) override;
    void OnPause() override {}
    void OnFocus() override {}
    void OnQuit() override { finished_ = true; }
    bool Finished() const override { return finished_; }

private:
    World world_;
    SceneObject* canvas_ = nullptr;
    double shown_ = 0;
    bool finished_ = false;
};

}  // namespace eggspin
