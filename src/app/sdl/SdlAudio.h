#pragma once
// Sound through SDL_mixer. Every clip is synthesised from its name the first
// time it is asked for (Preload does the scene's clips at start-up); a clip asked
// for later is made on a thread of its own and starts once made, so a round's new
// tune never holds up the tap that starts it. Each audio source gets a mixer
// channel of its own for its clip; one-shots take any free channel so effects can
// overlap. Without a sound card it runs on SDL's dummy driver, so the game
// behaves the same, silently.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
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
    // Makes the clips here and now (on the thread that opens the sound, before the game has it).
    void Preload(std::span<const std::string> clipNames);
    size_t ClipCount() const { return clips_.size(); }
    // Takes the clips made since, starting what was asked to play them: once a frame.
    void TakeMadeClips();
    // Waits until every clip asked for is made, then takes them.
    void FinishClips();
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

    struct Made {
        std::string name;
        std::vector<uint8_t> pcm;  // empty: it could not be made
    };
    struct Waiting {
        std::string clip;
        float volume;
        bool loop;
    };

    bool Open();
    // The clip's samples in the device's format; false, with the reason logged, when it cannot be.
    bool MakePcm(std::string_view name, std::vector<uint8_t>& pcm) const;
    Mix_Chunk* Keep(std::string name, std::vector<uint8_t> pcm);
    Mix_Chunk* ClipFor(std::string_view name);  // made here if need be
    // The clip if made; otherwise null, and it is made on the maker thread.
    Mix_Chunk* MadeClip(std::string_view name);
    void MakeClips();  // the maker thread
    void StartOnSource(int source, Mix_Chunk* chunk, float volume, bool loop);
    void StartOneShot(Mix_Chunk* chunk, float volume);
    int ChannelOf(int source);

    ILog& log_;
    bool startedSubsystem_ = false;
    bool open_ = false;
    bool dummy_ = false;
    bool paused_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::unordered_map<std::string, Clip, NameHash, std::equal_to<>> clips_;
    std::unordered_map<int, int> sourceChannels_;
    int nextChannel_ = 0;

    // Clips asked for before they were made: by source, and the one-shots.
    std::unordered_map<int, Waiting> waiting_;
    std::vector<Waiting> waitingOneShots_;
    std::vector<std::string> asked_;  // names handed to the maker, not yet taken back
    std::thread maker_;
    std::mutex makerMutex_;
    std::condition_variable makerWake_, madeOne_;
    std::deque<std::string> toMake_;
    std::vector<Made> made_;
    bool stopping_ = false;
};

}  // namespace eggspin
