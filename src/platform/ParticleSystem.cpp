/*
 * Times each play in game seconds: a play that does not loop ends itself at its duration, others
 * run until Stop.
 */
#include "platform/ParticleSystem.h"

#include "platform/World.h"

namespace eggspin {

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    ++plays_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += static_cast<float>(world().Time().deltaTime);
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace eggspin
