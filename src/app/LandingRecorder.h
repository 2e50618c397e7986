#pragma once
// Writes one CSV line per landed ball: rides on every ball made from the ball
// template, notes how the ball was launched when it starts and writes the line
// when the ball reports its number.
#include <cstdint>
#include <ostream>

#include "platform/Component.h"

namespace eggspin {

class GeneralGameUIManager;

class LandingRecorder : public Cloneable<LandingRecorder> {
public:
    static constexpr const char* kHeader =
        "round,ball,number,game,launch_point,disk_angle_at_start,disk_direction,put_back,pocket,held\n";

    // Puts a recorder on the controller's ball template and writes the header.
    static void Attach(GeneralGameUIManager& controller, std::ostream& out);

    void Start() override;
    void OnCollisionEnter(SceneObject& other) override;

private:
    std::ostream* out_ = nullptr;
    const GeneralGameUIManager* controller_ = nullptr;  // the round the ball belongs to
    int32_t round_ = 0;
    float diskAngleAtStart_ = 0;
    int32_t diskDirection_ = 1;
    bool written_ = false;
};

}  // namespace eggspin
