#pragma once
// Plays named clips. The window front-end plays them through the sound card;
// tests and the headless runner use the silent backend.
#include <string>
#include <string_view>

namespace eggspin {

class IAudio {
public:
    virtual ~IAudio() = default;
    // A channel is one audio source: one clip at a time, looped or not.
    virtual void Play(int channel, std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void PlayOneShot(int channel, std::string_view clip, float volume) = 0;
};

class SilentAudio final : public IAudio {
public:
    void Play(int, std::string_view, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PlayOneShot(int, std::string_view, float) override {}
};

IAudio& AudioBackend();
void InstallAudio(IAudio* audio);

}  // namespace eggspin
