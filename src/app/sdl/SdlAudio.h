#pragma once
// Sound through SDL_mixer. Every clip is synthesised from its name the first
// time it is asked for (Preload does the scene's clips at start-up). Each audio
// source gets a mixer channel of its own for its clip; one-shots take any free
// channel so effects can overlap. Without a sound card it runs on SDL's dummy
// driver, so the game behaves the same, silently.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/sdl/SdlDeleter.h"
#include "platform/Audio.h"
#include "platform/Log.h"

namespace eggspin {

class SdlAudio final : public IAudio {
public:
    explicit SdlAudio(ILog& log);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Ready() const { return open_; }
    bool OnDummyDriver() const { return dummy_; }
    void Preload(std::span<const std::string> clipNames);
    size_t ClipCount() const { return clips_.size(); }
    // Everything holds still while the game is in the background.
    void SetPaused(bool paused);

    void Play(int channel, std::string_view clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void PlayOneShot(int channel, std::string_view clip, float volume) override;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Clip {
        std::vector<uint8_t> pcm;  // the chunk points into this; SDL_mixer does not own it
        ChunkPtr chunk;
    };

    bool Open();
    Mix_Chunk* ClipFor(std::string_view name);
    int ChannelOf(int source);

    ILog& log_;
    bool startedSubsystem_ = false;
    bool open_ = false;
    bool dummy_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::unordered_map<std::string, Clip, NameHash, std::equal_to<>> clips_;
    std::unordered_map<int, int> sourceChannels_;
    int nextChannel_ = 0;
};

}  // namespace eggspin
