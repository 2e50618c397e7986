#pragma once
// A burst or stream of particles; the game only plays, stops and asks.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eggspin {

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    float startSize = 1;
    float duration = 1;  // seconds of game time one play lasts
    bool loop = false;
    Color color = Color::Rgba8(255, 230, 120);
    int count = 24;
    float spread = 80;  // canvas units the particles travel

    void Play();
    void Stop();
    bool IsStopped() const { return !playing_; }
    bool IsPlaying() const { return playing_; }
    float Elapsed() const { return elapsed_; }
    int PlayCount() const { return plays_; }

    void Update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
    int plays_ = 0;
};

}  // namespace eggspin
