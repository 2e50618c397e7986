/*
 * Keeps a source's state and forwards its calls, tagged with the source's channel number, to one
 * shared backend, which is silent until another is installed.
 */
#include "platform/AudioSource.h"

#include "platform/Audio.h"
#include "platform/World.h"

namespace eggspin {
namespace {
SilentAudio gSilent;
IAudio* gAudio = nullptr;
int gNextChannel = 0;
}  // namespace

IAudio& AudioBackend() { return gAudio ? *gAudio : gSilent; }
// The pointer is kept but not owned, so the backend must outlive its use here; null brings the
// silent one back.
void InstallAudio(IAudio* audio) { gAudio = audio; }

AudioSource::AudioSource() : channel_(gNextChannel++) {}

std::vector<std::string> AudioSource::ClipsIn(const World& world) {
    std::vector<AudioSource*> sources;
    world.FindComponents(sources);
    std::vector<std::string> clips;
    // Empty and repeated names stay in the list.
    for (const AudioSource* s : sources) clips.push_back(s->clip);
    return clips;
}

void AudioSource::SetVolume(float v) {
    volume_ = v;
    AudioBackend().SetVolume(channel_, v);
}

void AudioSource::Play() {
    playing_ = true;
    ++plays_;
    AudioBackend().Play(channel_, clip, volume_, loop);
}

void AudioSource::Stop() {
    playing_ = false;
    AudioBackend().Stop(channel_);
}

void AudioSource::PlayOneShot(const std::string& oneShot) {
    ++oneShots_;
    lastOneShot_ = oneShot;
    AudioBackend().PlayOneShot(channel_, oneShot, volume_);
}

}  // namespace eggspin
