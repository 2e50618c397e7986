#pragma once
// An audio source: a channel that plays one clip (music) and one-shots (effects).
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eggspin {

class World;

class AudioSource : public Component {
public:
    AudioSource();
    // Every clip the world's audio sources hold, for a front-end to make ahead of the first play.
    static std::vector<std::string> ClipsIn(const World& world);
    std::string clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShot);
    bool isPlaying() const { return playing_; }

    // What was played, for the tests and the front-end's mixer.
    const std::string& LastOneShot() const { return lastOneShot_; }
    int PlayCount() const { return plays_; }
    int OneShotCount() const { return oneShots_; }

private:
    int channel_;
    float volume_ = 1;
    bool playing_ = false;
    int plays_ = 0;
    int oneShots_ = 0;
    std::string lastOneShot_;
};

}  // namespace eggspin
